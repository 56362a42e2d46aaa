#pragma once

#include "parking/RegistroVehiculo.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace est::ui {

class VentanasCatalogo;

// "Vehículos": registers a vehicle the billing window did not find, with the plate already
// typed; type, brand and owner can be chosen in their catalogues.
class Tfrmvehiculo : public QDialog {
    Q_OBJECT
public:
    Tfrmvehiculo(TGlobalPar& global, VentanasCatalogo& ventanas, QWidget* padre = nullptr);

    // Shows the window for the plate and returns the plate field as it is when the window
    // closes, whether or not a vehicle was saved.
    QString registrar(const QString& placa);

    QLineEdit *edplaca, *EdTipoVehi, *edcodmarca, *edlinea, *Edmodelo, *edcolor, *edcedula;
    QPlainTextEdit* edobser;
    QLabel *lbltipoveh, *lblmarca, *lblnombreterc, *lblfecha;
    QToolButton *BtnTipoVehi, *Btnmarca, *BtnTercero;
    QPushButton *btnaceptar, *btncancelar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

private:
    void describir(QLineEdit* campo);
    void elegir(QLineEdit* campo);
    void btnaceptarClick();

    TGlobalPar& global_;
    VentanasCatalogo& ventanas_;
    RegistroVehiculo registro_;
};

} // namespace est::ui
