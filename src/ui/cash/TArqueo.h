#pragma once

#include "cash/ArqueoCaja.h"
#include "ui/cash/VentanaCaja.h"

class QLineEdit;

namespace est::ui {

// "Arqueo de Caja": the cashier's code, then the count by est::ArqueoCaja.
class TArqueo : public VentanaCaja {
public:
    TArqueo(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
            const QString& carpetaPrograma, QWidget* padre = nullptr);

    QLineEdit* EdCajero;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BtnAceptarClick();
    est::ArqueoCaja reglas_;
};

} // namespace est::ui
