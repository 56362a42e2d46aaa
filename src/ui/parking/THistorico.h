#pragma once

#include "ui/parking/TfrmMaestra.h"

#include <functional>

class QAction;
class QPushButton;

namespace est {
class FacturaVisual;
}

namespace est::ui {

// "Movimiento Histórico": the invoices (finished stays with a prefix), read-only. Opens on the
// invoices of the operating day; reprints the chosen invoice. The electronic-invoice and portal
// commands are present and disabled until those services are installed through
// `accionesElectronicas`.
class THistorico : public TfrmMaestra {
    Q_OBJECT
public:
    THistorico(TDatosPar& datos, FacturaVisual& factura, QWidget* padre = nullptr);

    void BtnimprimirClick();

    // Enables "Enviar FEL" and "Actualizar CUFE" for the selected invoice: `autorizar` (the
    // cashier's sign-in) first, then the command with the invoice's id (0 on an empty list).
    void habilitarFacturaElectronica(std::function<bool()> autorizar,
                                     std::function<void(long long)> enviar,
                                     std::function<void(long long)> actualizar);

    // Enables "Cargar Factura en Portal KRV" (after `autorizar`, `cargar` with the invoice's
    // id) and "Resultado Portal KRV" (the invoice's last portal message).
    void habilitarPortal(std::function<bool()> autorizar, std::function<void(long long)> cargar);

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;
    void FormShow() override;
    FiltroBusqueda consultaInicial() const override;
    void alMostrarFila(const db::Fila* fila) override;

private:
    // Shown as a document of the main window (not as a dialog of its own).
    bool incrustado() const;

    FacturaVisual& factura_;
    bool cerrando_ = false;
    QPushButton* Btnimprimir;
    QAction* mniImprimir1;
    QAction* CEnviarFEL1;
    QAction* CActualizarCUFE1;
    QAction* CargarFacturaenPortalKRV1;
    QAction* CResultsPortalKRV1;
    QLabel* lblVehiculo;
    QLabel* lblCajeroEntrada;
    QLabel* lblCajeroSalida;
    QLabel* lblFechaPago;
};

} // namespace est::ui
