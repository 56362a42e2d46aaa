#pragma once

#include "cash/VentasPorTipo.h"
#include "ui/cash/VentanaRangoFechas.h"

class QCheckBox;

namespace est::ui {

// "Resumen de Ventas por Tipo de Vehiculo": the range, "Control Fiscal" and "Detallar
// Facturas de Ventas" (enabled only while "Control Fiscal" is checked); est::VentasPorTipo
// composes and prints.
class TVenTipo : public VentanaRangoFechas {
public:
    TVenTipo(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
             const QString& carpetaPrograma, QWidget* padre = nullptr);

    QCheckBox* ChkControl;
    QCheckBox* ChkDetalle;

private:
    void ChkControlClick();
    void BtnAceptarClick();
    VentasPorTipo reglas_;
};

} // namespace est::ui
