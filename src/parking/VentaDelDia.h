#pragma once

#include <QDate>
#include <QString>

namespace est {

namespace db {
class Transaccion;
}

// What one invoice adds to the operating day's sales row, in pesos.
struct MontosVenta {
    double valor = 0;     // VALORAC: the invoice's total before its discount
    double descuento = 0; // DESAC
    double subtotal = 0;  // VALORSUBAC
    double iva = 0;       // VALORIVAAC
    double adicional = 0; // VALORADICIOAC
};

// Adds an invoice to the VENTAS row of `dia`, creating the row when the day has none; returns
// its VENTASID. Updating the row takes its lock, so the invoices of one day are written one
// after another across terminals; the unique index on FECHAVEN makes the second of two
// terminals creating the row at once fail with a duplicate key, which the caller retries. A
// closed day throws SalidaRechazada: nothing may be invoiced into it.
qlonglong AcumularVentaDelDia(db::Transaccion& t, const QDate& dia, const MontosVenta& montos);

// The next invoice number of the prefix, inside the caller's transaction. A number another
// invoice already has (a counter moved by hand, a restored database) moves the counter past
// the highest number of the prefix.
QString TomarNumeroFactura(db::Transaccion& t, const QString& prefijo);

} // namespace est
