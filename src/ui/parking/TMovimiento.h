#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

class VentanasCatalogo;

// "Movimiento de Vehículos": the vehicles inside (open stays), with stays inserted, corrected
// or deleted by hand. The ticket code is recomputed from the entry date and time when the
// plate is left and before every post.
class TMovimiento : public TfrmMaestra {
    Q_OBJECT
public:
    TMovimiento(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre = nullptr);

protected:
    void FormShow() override;
    void alMostrarFila(const db::Fila* fila) override;
    void alInsertar() override;
    void completarRegistro(Registro& registro) override;

private:
    void EdplacaExit();
    void ActualizaLockup();
    VentanasCatalogo& ventanas_;
    QLineEdit* Edplaca;
    QLineEdit* EdCajero;
    QLabel* lblPropietario;
    QLabel* lblDescripcion;
    QLabel* lblCajero;
};

} // namespace est::ui
