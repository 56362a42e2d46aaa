#pragma once

#include "core/ajustes/Ajuste.h"
#include "parking/Facturacion.h"
#include "parking/RecibosTexto.h"
#include "parking/Tarifa.h"
#include "parking/TiqueGrafico.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QAction;
class QStatusBar;

namespace est {
class TGlobalPar;
}

namespace est::ui {

class TCambio;

// Printing and electronic invoicing as the billing window uses them; each hook may be empty.
struct ServiciosFacturacion {
    // Entry ticket of the stay with this ticket code, with the window's fields.
    std::function<void(const QString& verifi, const CamposFacturacion&)> imprimirTique;
    // Invoice just stored, with what the window shows of it.
    std::function<void(const FacturaRegistrada&, const DatosFacturaTexto&)> imprimirFactura;
    // Sends the invoice electronically and reports it to the portal (after the commit).
    std::function<void(const FacturaRegistrada&)> despuesDeFacturar;
    // The administrator's password; true when confirmed.
    std::function<bool()> confirmarAdministrador;
    // Quick registration of an unknown plate; returns the plate as finally saved.
    std::function<QString(const QString& placa)> registrarVehiculo;
    // Opens the cash drawer after an accepted payment.
    std::function<void()> abrirCajon;
    // Refreshes the stay-history window.
    std::function<void()> refrescarHistorico;
    // After an entry or an exit: the spaces per type shown in the main window.
    std::function<void()> ocupacionCambiada;
};

// "Facturación Diaria": the plate, the entry with its ticket, the exit with its price,
// payment and invoice.
class Tfacturar : public QDialog {
    Q_OBJECT
public:
    Tfacturar(TGlobalPar& global, ServiciosFacturacion servicios, QWidget* padre = nullptr);
    ~Tfacturar() override;

    QLineEdit* Edplaca;
    QCheckBox* chkfsadc;
    QLineEdit *Edfechai, *Edhorai, *Edfechaf, *Edhoraf, *EdTotHoras;
    QLabel *LblMarca, *LblLinea, *Lblnombre, *lbldescripcion;
    QLabel *lblfechai, *lblhorai, *lblfechaf, *lblhoraf;
    QFrame* PnValor;
    QLabel *lblhoras, *LbTime, *lblhoravalor, *lbltarifavalor, *lblvalorunit, *lblrecargovalor,
        *lblsubtotal, *lbltotaliva, *lbliva, *lblseradi, *Lblvalortotal;
    QLabel *lblfechaoper, *lblfecha, *lblReloj;
    QPushButton *BtnAceptar, *Btnimprimir, *BtTique, *BtnCancelar;
    QAction* ModificarDatos1;
    // What was just done (entry, exit, a document sent) while the window is open.
    QStatusBar* barraEstado;
    QTimer* Timer1;

    TCambio* dialogoCambio() const { return cambio_.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void LimpiarPantalla();
    void BuscarPlaca();
    void BtnAceptarClick();
    void BtnimprimirClick();
    void BtTiqueClick();
    void ModificarDatos1Click();
    void Timer1Timer();
    // False (amounts cleared, "Facturar" disabled) when the stay cannot be priced.
    bool CalcularTarifa();
    // The administrator's password asked (the cashier stays signed in).
    bool administradorConfirma();
    void mostrarCaptions(const TextosTarifa& c);
    void fijarFechasEditables(bool editables);
    void SincronizarFechas();
    bool salirCampoFecha(QLineEdit* campo);
    // `pregunta` is asked when the setting `solicita` is "0"; otherwise the answer is yes.
    bool preguntarImprimir(const AjusteTexto& solicita, const QString& pregunta);
    DatosEstadia datosTarifa() const;
    CamposFacturacion campos() const;

    TGlobalPar& global_;
    ServiciosFacturacion servicios_;
    Facturacion facturacion_;
    ResultadoPlaca placa_;
    EstadiaActual estadia_;
    TextosTarifa textos_;
    CifrasTarifa cifras_;
    DatosEstadia segundos_; // the exact entry and exit of the exit being prepared
    LiquidacionEstadia liquidacion_;
    std::unique_ptr<TCambio> cambio_;
    // Since the plate lookup focused "Facturar Servicio Adicional"; a space earlier than
    // kEsperaServicioMs after it is not taken as a choice.
    QElapsedTimer focoServicio_;
    // While the warning of a wrong date or time is shown, its own focus change is not a leave.
    bool avisandoFecha_ = false;
    // The bar that told what was done before this window opened (the main window's).
    QPointer<QStatusBar> barraAnterior_;

public:
    static constexpr int kEsperaServicioMs = 400;
};

} // namespace est::ui
