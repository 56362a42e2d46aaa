#include "ui/cash/VentanaRangoFechas.h"

#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "ui/core/Campos.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

VentanaRangoFechas::VentanaRangoFechas(TGlobalPar& global, report::SalidaInforme& salida,
                                       const QString& carpetaTrabajo, const QString& titulo,
                                       QWidget* padre)
    : VentanaCaja(global, salida, carpetaTrabajo, titulo, padre), campos_(new QFormLayout) {
    edfecini = new QLineEdit(this);
    edfecfin = new QLineEdit(this);
    edfecini->setObjectName(QStringLiteral("edfecini"));
    edfecfin->setObjectName(QStringLiteral("edfecfin"));
    for (QLineEdit* e : {edfecini, edfecfin}) {
        e->setInputMask(QStringLiteral("99/99/0000;_"));
    }
    alPulsarEnter(edfecini, [this] { edfecfin->setFocus(); });
    alPulsarEnter(edfecfin, [this] { BtnAceptar->setFocus(); });
    campos_->addRow(QStringLiteral("Fecha Inicial"), edfecini);
    campos_->addRow(QStringLiteral("Fecha Final"), edfecfin);
    cuerpo_->addLayout(campos_);
    BtnAceptar->setAutoDefault(true); // Return on "Aceptar" accepts; the fields consume theirs
}

void VentanaRangoFechas::showEvent(QShowEvent* e) {
    VentanaCaja::showEvent(e);
    const QString hoy = lib::FechaCorta(global_.reloj().hoy());
    edfecini->setText(hoy);
    edfecfin->setText(hoy);
    edfecini->setFocus();
}

void VentanaRangoFechas::aceptar(
    const std::function<ResultadoReporte(const QString&, const QString&, int*)>& reporte) {
    int campo = 0;
    if (reporte(edfecini->text(), edfecfin->text(), &campo) == ResultadoReporte::DatosInvalidos) {
        (campo == 1 ? edfecfin : edfecini)->setFocus();
        return;
    }
    accept();
}

} // namespace est::ui
