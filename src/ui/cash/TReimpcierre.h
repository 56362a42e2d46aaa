#pragma once

#include "cash/ReimpresionCierre.h"
#include "ui/cash/VentanaCaja.h"

class QLineEdit;

namespace est::ui {

// "Reimprimir Cierre": a date, then the closing report of that day by est::ReimpresionCierre.
class TReimpcierre : public VentanaCaja {
public:
    TReimpcierre(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                 const QString& carpetaPrograma, QWidget* padre = nullptr);

    QLineEdit* edfecini;

private:
    void BtnAceptarClick();
    est::ReimpresionCierre reglas_;
};

} // namespace est::ui
