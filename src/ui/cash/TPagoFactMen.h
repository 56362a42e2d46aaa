#pragma once

#include "cash/PagoMensualidad.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace est {
class TGlobalPar;
}

namespace est::ui {

class TCambio;
class VentanasCatalogo;

// "Pagos Facturas Mensuales": the cashier, the plate and the contract whose next instalment
// is collected. The checks, the payment and its receipt belong to PagoMensualidad.
class TPagoFactMen : public QDialog {
    Q_OBJECT
public:
    TPagoFactMen(TGlobalPar& global, VentanasCatalogo& ventanas, DestinoPago destino,
                 QWidget* padre = nullptr);
    ~TPagoFactMen() override;

    // The payment dialog, created on first use. F4 in it asks the administrator.
    TCambio& cambio();
    // Opens the cash drawer after an accepted payment.
    std::function<void()> abrirCajon;
    // After every invoice the payment wrote, annulled ones included (the history reloads).
    std::function<void()> alRegistrarPago;

    void BtnAceptarClick();
    void BtnplacaIniClick();
    void BtnContratoClick();

    QLineEdit* edcajero;
    QLineEdit* Edplaca;
    QLineEdit* EdContrato;
    QToolButton* BtnplacaIni;
    QToolButton* BtnContrato;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void enfocar(PagoMensualidad::Campo campo);

    TGlobalPar& global_;
    VentanasCatalogo& ventanas_;
    DestinoPago destino_;
    std::unique_ptr<TCambio> cambio_;
};

} // namespace est::ui
