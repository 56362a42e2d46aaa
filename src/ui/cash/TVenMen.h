#pragma once

#include "cash/ResumenVentas.h"
#include "ui/cash/VentanaRangoFechas.h"

namespace est::ui {

// "Resumen de Ventas": the range; est::ResumenVentas adds up the closed days and prints.
class TVenMen : public VentanaRangoFechas {
public:
    TVenMen(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
            const QString& carpetaPrograma, QWidget* padre = nullptr);

private:
    void BtnAceptarClick();
    ResumenVentas reglas_;
};

} // namespace est::ui
