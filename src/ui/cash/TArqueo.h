#pragma once

#include "cash/ArqueoCaja.h"
#include "ui/cash/VentanaCaja.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace est::ui {

// "Arqueo de Caja": the cashier's code, then the count by est::ArqueoCaja. With "Efectivo
// contado" checked, the opening float and the pieces of each bill and coin go with it; the grid
// shows each denomination's value and the total as they are typed.
class TArqueo : public VentanaCaja {
public:
    TArqueo(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
            const QString& carpetaPrograma, QWidget* padre = nullptr);

    QLineEdit* EdCajero;
    QGroupBox* GrpContado;
    QLineEdit* EdBase;
    QTableWidget* GrdConteo; // denomination, pieces (a spin box), value
    QLabel* LblContado;

    // The pieces of the grid as the rule counts them.
    ConteoEfectivo conteo() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BtnAceptarClick();
    void GrdConteoChange();
    QSpinBox* cantidad(int fila) const;
    est::ArqueoCaja reglas_;
};

} // namespace est::ui
