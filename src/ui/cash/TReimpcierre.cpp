#include "ui/cash/TReimpcierre.h"

#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

TReimpcierre::TReimpcierre(TGlobalPar& global, report::SalidaInforme& salida,
                           const QString& carpetaTrabajo, const QString& carpetaPrograma,
                           QWidget* padre)
    : VentanaCaja(global, salida, carpetaTrabajo, QStringLiteral("Reimprimir Cierre"), padre),
      reglas_(global, impresion_, &salida, carpetaPrograma) {
    edfecini = new QLineEdit(this);
    edfecini->setInputMask(QStringLiteral("99/99/0000;_"));
    edfecini->setText(lib::FechaCorta(global.reloj().hoy()));
    connect(edfecini, &QLineEdit::returnPressed, this, [this] { BtnAceptar->setFocus(); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fecha Cierre"), edfecini);
    cuerpo_->addLayout(form);
    terminar();
    BtnAceptar->setAutoDefault(false);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void TReimpcierre::BtnAceptarClick() {
    if (reglas_.imprimir(edfecini->text()) == est::ReimpresionCierre::Resultado::FechaInvalida) {
        edfecini->setFocus();
        return;
    }
    accept();
}

} // namespace est::ui
