#pragma once

#include "TfrmMaestra.h"

namespace est::ui {

class VentanasCatalogo;

// Vehicles with their type, brand and owner. Codes are typed or chosen with the pickers
// (button or Space in the code field); leaving a code field shows its description.
class TVehiculo : public TfrmMaestra {
    Q_OBJECT
public:
    TVehiculo(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre = nullptr);

    QLineEdit* EdTipo;
    QLineEdit* EdMarca;
    QLineEdit* EdCedula;
    QLabel* lblTipo;
    QLabel* lblMarca;
    QLabel* lblNombre;

protected:
    void alMostrarFila(const db::Fila* fila) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void elegir(QLineEdit* campo);
    void describir(QLineEdit* campo);
    VentanasCatalogo& ventanas_;
};

} // namespace est::ui
