#include "ui/cash/TVenTipo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

TVenTipo::TVenTipo(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                   const QString& carpetaPrograma, QWidget* padre)
    : VentanaRangoFechas(global, salida, carpetaTrabajo,
                         QStringLiteral("Resumen de Ventas por Tipo de Vehiculo"), padre),
      reglas_(global, impresion_, &salida, carpetaPrograma) {
    ChkControl = new QCheckBox(QStringLiteral("Control Fiscal"), this);
    ChkDetalle = new QCheckBox(QStringLiteral("Detallar Facturas de Ventas"), this);
    ChkControl->setObjectName(QStringLiteral("ChkControl"));
    ChkDetalle->setObjectName(QStringLiteral("ChkDetalle"));
    ChkDetalle->setEnabled(false);
    cuerpo_->addWidget(ChkControl);
    cuerpo_->addWidget(ChkDetalle);
    terminar();
    connect(ChkControl, &QCheckBox::toggled, this, [this] { ChkControlClick(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void TVenTipo::ChkControlClick() {
    ChkDetalle->setEnabled(ChkControl->isChecked());
    if (!ChkControl->isChecked()) {
        ChkDetalle->setChecked(false);
    }
}

void TVenTipo::BtnAceptarClick() {
    reglas_.controlFiscal = ChkControl->isChecked();
    reglas_.detallar = ChkControl->isChecked() && ChkDetalle->isChecked();
    aceptar([this](const QString& desde, const QString& hasta, int* campo) {
        return reglas_.imprimir(desde, hasta, campo);
    });
}

} // namespace est::ui
