#pragma once

#include "VentanaCaja.h"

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
    // After a refused field: back to it (0 the first date, 1 the second).
    void enfocar(int campo);

    QFormLayout* campos_;
};

} // namespace est::ui
