#include "ui/cash/TFactMen.h"

#include "ui/core/Campos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace est::ui {

TFactMen::TFactMen(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                   const QString& carpetaPrograma, QWidget* padre)
    : VentanaCaja(global, salida, carpetaTrabajo, QStringLiteral("Facturas Mensuales"), padre),
      reglas_(global, impresion_, &salida, carpetaPrograma) {
    auto* form = new QFormLayout;
    const auto campo = [&](QLineEdit*& edit, QToolButton*& boton, const char* nombre,
                           const QString& etiqueta) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(nombre));
        edit->setMaxLength(10);
        enMayusculas(edit);
        boton = new QToolButton(this);
        boton->setText(QStringLiteral("..."));
        boton->setToolTip(QStringLiteral("Buscar vehículo"));
        auto* fila = new QHBoxLayout;
        fila->addWidget(edit);
        fila->addWidget(boton);
        form->addRow(etiqueta, fila);
        connect(boton, &QToolButton::clicked, this, [this, edit] { elegir(edit); });
    };
    campo(Edplacaini, BtnplacaIni, "Edplacaini", QStringLiteral("Nro. Placa Inicial"));
    campo(Edplacafin, BtnplacaFin, "Edplacafin", QStringLiteral("Nro. Placa Final"));
    cuerpo_->addLayout(form);
    terminar();
    BtnAceptar->setAutoDefault(true); // Return on "Aceptar" accepts; the fields consume theirs
    alPulsarEnter(Edplacaini, [this] { Edplacafin->setFocus(); });
    alPulsarEnter(Edplacafin, [this] { BtnAceptar->setFocus(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void TFactMen::showEvent(QShowEvent* e) {
    VentanaCaja::showEvent(e);
    Edplacaini->clear();
    Edplacafin->setText(QStringLiteral("ZZ"));
    Edplacaini->setFocus();
}

void TFactMen::elegir(QLineEdit* campo) {
    if (!elegirPlaca_) {
        return;
    }
    const QString placa = elegirPlaca_(campo->text());
    if (!placa.isEmpty()) {
        campo->setText(placa);
    }
    campo->setFocus();
}

void TFactMen::BtnAceptarClick() {
    reglas_.imprimir(Edplacaini->text(), Edplacafin->text());
    accept();
}

} // namespace est::ui
