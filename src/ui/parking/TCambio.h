#pragma once

#include "parking/Cambio.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace est::ui {

// The payment dialog: discount, amount received and change; F4 annuls the invoice after the
// administrator's password. The rules live in Cambio; this window shows them.
class TCambio : public QDialog {
    Q_OBJECT
public:
    explicit TCambio(Avisos& avisos, QWidget* padre = nullptr);

    Cambio& cambio() { return cambio_; }

    // Asks the administrator's password; true when confirmed. The signed-in cashier is kept
    // by the caller around this call.
    std::function<bool()> confirmarAdministrador;
    // Opens the cash drawer after an accepted payment.
    std::function<void()> abrirCajon;

    // Fills the captions from the model and shows the dialog modally; true when accepted.
    bool cobrar();

    QLabel* lblsubtotal;
    QLabel* lblServAdic;
    QLabel* lbliva;
    QLabel* Lblvalortotal;
    QLineEdit* eddescuento;
    // The total less the discount: what the customer pays.
    QLabel* lblapagar;
    QLineEdit* Edvlrpagado;
    QLabel* lblcambio;
    // "FACTURA ANULADA" once F4 was confirmed, empty otherwise
    QLabel* lblAnulada;
    static inline const QString kFacturaAnulada = QStringLiteral("FACTURA ANULADA");
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void mostrarModelo();
    void mostrarAnulacion();
    void anular();
    void BtnAceptarClick();
    bool eddescuentoExit();
    bool EdvlrpagadoExit();
    bool salirDeCampo(QObject* campo);

    Cambio cambio_;
    bool revisando_ = false; // a check is showing its message: focus moves are not exits
};

} // namespace est::ui
