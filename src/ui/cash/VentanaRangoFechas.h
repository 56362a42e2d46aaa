#pragma once

#include "cash/RutaReporte.h"
#include "ui/cash/VentanaCaja.h"

#include <functional>

class QFormLayout;
class QLineEdit;

namespace est::ui {

// A report window over a range of days: "Fecha Inicial" and "Fecha Final" (dd/mm/aaaa, both
// today when the window is shown); Return moves from the first to the second and from the
// second to "Aceptar"; Escape closes.
class VentanaRangoFechas : public VentanaCaja {
public:
    VentanaRangoFechas(TGlobalPar& global, report::SalidaInforme& salida,
                       const QString& carpetaTrabajo, const QString& titulo, QWidget* padre);

    QLineEdit* edfecini;
    QLineEdit* edfecfin;

protected:
    void showEvent(QShowEvent* e) override;
    // "Aceptar": runs the report over the two dates; a refused date takes the focus back,
    // anything else closes the window.
    void aceptar(const std::function<ResultadoReporte(const QString& desde, const QString& hasta,
                                                      int* campoInvalido)>& reporte);

    QFormLayout* campos_;
};

} // namespace est::ui
