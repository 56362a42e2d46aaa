#pragma once

#include "cash/CierreCaja.h"
#include "ui/cash/VentanaCaja.h"

class QCheckBox;
class QLabel;

namespace est::ui {

// "Cierre de Caja": shows the pending day and closes it with "Aceptar"; the rules are
// est::CierreCaja's.
class Tcierrecaja : public VentanaCaja {
public:
    Tcierrecaja(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                const QString& carpetaPrograma, QWidget* padre = nullptr);

    QLabel* lblmensaje;
    QCheckBox* ChkDetalle;
    QCheckBox* ChkFacCero;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BtnAceptarClick();
    est::CierreCaja reglas_;
};

} // namespace est::ui
