#include "ui/cash/TArqueo.h"

#include "core/comun/Constancias.h"
#include "ui/core/Anuncio.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

TArqueo::TArqueo(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                 const QString& carpetaPrograma, QWidget* padre)
    : VentanaCaja(global, salida, carpetaTrabajo, QStringLiteral("Arqueo de Caja"), padre),
      reglas_(global, impresion_, &salida, carpetaPrograma) {
    EdCajero = new QLineEdit(this);
    EdCajero->setMaxLength(15);
    connect(EdCajero, &QLineEdit::textEdited, this,
            [this](const QString& t) { EdCajero->setText(t.toUpper()); });
    connect(EdCajero, &QLineEdit::returnPressed, this, [this] { BtnAceptar->setFocus(); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cajero"), EdCajero);
    cuerpo_->addLayout(form);
    terminar();
    BtnAceptar->setAutoDefault(false);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void TArqueo::showEvent(QShowEvent* e) {
    VentanaCaja::showEvent(e);
    EdCajero->setFocus();
}

void TArqueo::BtnAceptarClick() {
    hide(); // the report is shown without the window over it
    const auto r = reglas_.imprimir(EdCajero->text());
    if (r == est::ArqueoCaja::Resultado::Impreso || r == est::ArqueoCaja::Resultado::SinPlantilla) {
        anunciar(constanciaArqueo(EdCajero->text(), reglas_.totneto));
        accept();
        return;
    }
    show();
    EdCajero->setFocus();
}

} // namespace est::ui
