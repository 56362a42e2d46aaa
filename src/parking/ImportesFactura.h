#pragma once

#include "core/comun/Dinero.h"

#include <QString>

namespace est {

namespace db {
class Fila;
class FilaCruda;
} // namespace db

// The amounts of one stored invoice row (HISTOMOV), each line to the cent as its documents state
// it: the closing, the reports and the posting add these up, exactly, invoice by invoice.
struct MontosFactura {
    bool mensual = false;
    // The parking line (per hour times the hours, to the cent) plus the surcharge; a
    // monthly-payment invoice's SUBTOTAL and IVA.
    Dinero base, iva;
    // The additional service as stored (none on a monthly-payment invoice).
    Dinero baseAdicional, ivaAdicional;
    Dinero descuento;
    Dinero total; // TOTAL as stored
    // What the invoice charged: a daily TOTAL is after its discount, a monthly one before it.
    Dinero neto() const { return mensual ? total - descuento : total; }
    // What the charge differs from its lines less the discount: the rounding of a daily total
    // to whole pesos (at most half a peso a stay), so that lines - discount + ajuste = neto.
    Dinero ajuste() const {
        return neto() - (base + iva + baseAdicional + ivaAdicional - descuento);
    }
};

// The columns of an invoice row aliased H that lineasFactura reads, in its order, for a SELECT.
QString sqlMontosFactura();
// The amounts of a row whose sqlMontosFactura columns start at column `desde`.
MontosFactura montosFactura(const db::Fila& fila, int desde);
MontosFactura montosFactura(const db::FilaCruda& fila, int desde);

// The figures of an invoice row (HISTOMOV), computed once and read by every output: the
// electronic document, its QR, the graphic invoice (PDF), "Actualizar CUFE". The invoice charged
// `total`, the amount stored: a daily invoice stores TOTAL after its discount, a monthly-payment
// invoice (TIPO 'S') before it. The lines are priced one by one (a daily stay per hour, rounded
// to cents per line) and their sum can miss the whole-peso total by the rounding of the total
// (half to even); that difference is carried by the first line so that
// base + VAT - discount = total:
// - in its VAT when the invoice carries VAT and the VAT stays at or above zero;
// - otherwise in its base (a lot that charges no VAT never states a tax, and no tax is
//   negative).
struct ImportesFactura {
    Dinero base;       // sum of the line bases, a carry in the base included
    Dinero iva;        // sum of the line VATs, a carry in the VAT included
    Dinero descuento;  // general discount on the base
    Dinero total;      // payable: what the customer paid
    Dinero ajusteIva;  // the rounding carried in the first line's VAT (already in iva)
    Dinero ajusteBase; // the rounding carried in the first line's base (already in base)
};

// The cents of a DOUBLE PRECISION amount as a document states it (half away from zero).
double centavos(double v);

// Reads TIPO, HORAS, SUBTOTALART, IVAART, SUBTOTALADI, IVAADI, SUBTOTALREC, IVAREC, SUBTOTAL,
// IVA, TOTAL and DESCU of the row.
ImportesFactura importesFactura(const db::Fila& fila);

// The same from the amounts of a row read with sqlMontosFactura.
ImportesFactura importesFactura(const MontosFactura& montos);

// The same from the sums of the lines as stored (bases and VATs before any carry), the
// discount and the payable total.
ImportesFactura importesFactura(Dinero baseLineas, Dinero ivaLineas, Dinero descuento,
                                Dinero total);

} // namespace est
