#pragma once

#include "core/db/Fila.h"
#include "parking/LiquidacionEstadia.h"
#include "parking/Tarifa.h"

#include <QDate>
#include <QString>
#include <optional>

namespace est {

class TGlobalPar;

// The vehicle of a plate, with what the billing window shows of it.
struct VehiculoPlaca {
    qlonglong vehid = 0;
    QString nombre; // owner
    QString placa;
    QString marc;
    QString linea;
    QString tipo; // type description
    QString codtipo;
    QString tipofact;
};

// The open stay of a vehicle inside the lot.
struct EstadiaAbierta {
    qlonglong movid = 0;
    QDate fechaini;
    QString horaini;
    QString verifi;
    QString facseradi;
    QVariant cajeroid;
};

struct ResultadoPlaca {
    std::optional<VehiculoPlaca> vehiculo;
    std::optional<EstadiaAbierta> estadia; // present: the vehicle is inside
};

// The stay being invoiced. Dates are kept as dates, never as SQL texts.
struct EstadiaActual {
    qlonglong VehId = 0;
    QDate FechaEntrada;
    QString HoraEntrada;
    QDate FechaSalida;
    QString HoraSalida;
    QString NumeroFactura;
    QVariant CajeroEntrada;
    QString Verifi;
};

// What the exit transaction receives: the stay, the tariff's figures (rate, quantity and
// surcharge of the line breakdown, VAT percentage) and the settlement after the payment dialog.
struct DatosFactura {
    EstadiaActual estadia;
    CifrasTarifa cifras;
    LiquidacionEstadia liquidacion; // VlrTotal, VlrSubtotal, VlrIva as the payment dialog shows
    bool anular = false;
};

struct FacturaRegistrada {
    QString prefijo; // "00" for an invoice of total 0
    QString numero;
    qlonglong hmovid = 0;  // of the stored row
    bool conValor = false; // its net amount is above 0 (electronic invoice candidate)
    db::Fila fila;         // the stored HISTOMOV row
};

// The road of one vehicle through the database: the plate lookup, the entry and the exit.
class Facturacion {
public:
    explicit Facturacion(TGlobalPar& global) : global_(global) {}

    ResultadoPlaca BuscarPlaca(const QString& placa);

    // Inserts the open stay at the clock's time for the signed-in cashier; returns the ticket
    // code. `fechaHora` receives the entry moment registered. Throws EntradaRechazada when the
    // vehicle is already inside (entered by another terminal meanwhile) or when its type's
    // spaces are all taken and the lot refuses a full type; nothing is written then. A full type
    // that the lot only warns of is told after the entry.
    QString RegistrarEntrada(qlonglong vehid, bool servicioAdicional,
                             QDateTime* fechaHora = nullptr);

    // The stay as the exit is prepared at the clock's time, ready for the tariff.
    EstadiaActual PrepararSalida(const VehiculoPlaca& vehiculo, const EstadiaAbierta& estadia,
                                 DatosEstadia* paraTarifa);

    // The exit transaction: the day's sales, the invoice number, the audit line, the invoice
    // row and the removal of the open stay, all in one database transaction. A conflict with
    // another terminal retries the whole transaction; rows still held after two lock time-outs
    // (GESPERABLOQUEO) refuse the exit with SalidaRechazada. Any failure leaves nothing written.
    FacturaRegistrada Facturar(const DatosFactura& datos);

    // "ES" + yyyymmdd of the operating day.
    static QString numeroCompra(const QDate& dia);

private:
    TGlobalPar& global_;
};

} // namespace est
