#pragma once

#include "core/comun/Dinero.h"
#include "core/db/Fila.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace est {

class TGlobalPar;
class ImpresionTexto;
class FacturaElectronica;

// Subtotal, VAT and total of one instalment.
struct MontosMensualidad {
    Dinero subtotal;
    Dinero iva;
    Dinero total;
};

// The amounts of a monthly value by the VAT settings: a regime other than "1" charges no VAT;
// regime "1" adds p % to the value, or with prices that include VAT ("S") takes the value as
// the total and splits it (the VAT module's split: base to the cent, VAT the rest). The value is
// taken in whole pesos, half away from zero; VAT cents are rounded half away from zero.
MontosMensualidad CalcularMontosMensualidad(Dinero valor, const QString& tipoRegimen,
                                            const QString& precioInclIva, double porcIva);

// The instalment to collect and what its receipt shows.
struct CuotaPorCobrar {
    qlonglong condetid = 0;
    qlonglong contraid = 0;
    qlonglong vehid = 0;
    int consec = 0;
    QDate fechaini, fechafin;
    qlonglong cajeroid = 0;
    QString codigoCajero, nombreCajero; // the code as typed (printed) and the cashier's name
    QString codigoCajeroGuardado;       // CAJERO.CODIGO as stored (the verification code)
    QString placa, numcont, cedula, nombre, marca, tipo;
    QString porcIva;    // the VAT percentage as set (printed), "0" when empty
    double tasaIva = 0; // the percentage the invoice declares: 0 for a lot not responsible
    MontosMensualidad montos;
};

// What the payment dialog gave back.
struct CobroMensualidad {
    Dinero recibido;
    Dinero cambio;
    Dinero descuento;
    bool anulada = false;
};

struct PagoRegistrado {
    QString prefijo;
    QString numero;
    qlonglong hmovid = 0;
    db::Fila fila; // the stored HISTOMOV row
};

// Another terminal paid the instalment first: nothing of this payment was written.
class MensualidadYaPagada : public std::runtime_error {
public:
    MensualidadYaPagada() : std::runtime_error("mensualidad ya pagada") {}
};

// Where a registered payment goes: the receipt, the electronic invoice and the graphic invoice.
struct DestinoPago {
    ImpresionTexto* recibo = nullptr;
    FacturaElectronica* fel = nullptr;
    // Report kind 0: prints the graphic invoice of the row. Unset: the text receipt is sent to
    // the receipt printer whatever the report kind (the command line).
    std::function<void(qlonglong hmovid)> imprimirGrafico;
};

// The payment of the next unpaid instalment of a monthly contract.
class PagoMensualidad {
public:
    enum class Campo { Cajero, Placa, Contrato, Cancelar };

    explicit PagoMensualidad(TGlobalPar& global) : global_(global) {}

    // The checks of the typed cashier code, plate and contract number, in this order; the
    // first failure is warned and its field returned in `foco`. A contract without
    // instalments gets them here. The instalment found is the first unpaid one; a contract
    // with none left whose last one was paid on the operating day is told so with the
    // invoice and cashier that paid it (textoPagadaHoy), nothing written.
    std::optional<CuotaPorCobrar> Preparar(const QString& cajero, const QString& placa,
                                           const QString& contrato, Campo* foco = nullptr);

    // One database transaction, retried whole on a conflict with another terminal: the day's
    // sales row, the invoice number, the instalment marked paid, the invoice row (TIPO 'S')
    // and the audit line. An annulled payment consumes its number and writes an invoice row
    // of zeros and its audit line; the instalment stays unpaid. Any failure leaves nothing
    // written. Throws MensualidadYaPagada when another terminal paid the instalment first.
    PagoRegistrado Registrar(const CuotaPorCobrar& cuota, const CobroMensualidad& cobro);

    // Everything after the payment dialog: Registrar, the receipt into "Impreso.txt", and for a
    // payment not annulled the electronic invoice (GMANEJAFEL and GENVIARFEFACT "S") and the
    // printing by the report kind. Failures are shown and nothing is returned; `foco` names
    // the field that takes the focus.
    std::optional<PagoRegistrado> Pagar(const CuotaPorCobrar& cuota, const CobroMensualidad& cobro,
                                        DestinoPago& destino, Campo* foco = nullptr);

    // The receipt into TextoImpresion, written to "Impreso.txt".
    void ComponerRecibo(ImpresionTexto& impresion, const CuotaPorCobrar& cuota,
                        const CobroMensualidad& cobro, const QString& numero);

    // The message given when another terminal paid the instalment first.
    static QString textoYaPagada(const CuotaPorCobrar& cuota);
    // The message given when nothing is pending and the last instalment was paid on the
    // operating day (invoice number and the paying cashier's name).
    static QString textoPagadaHoy(int consec, const QString& numcont, const QString& numfact,
                                  const QString& cajero);

private:
    TGlobalPar& global_;
};

} // namespace est
