#pragma once

namespace est {

namespace db {
class Fila;
}

// The amounts of an invoice row (HISTOMOV) as the electronic document, its QR and the closing
// state them, in pesos rounded to cents. The invoice charged `total`, the amount stored: a
// daily invoice stores TOTAL after its discount, a monthly-payment invoice (TIPO 'S') before
// it. The lines are priced one by one (a daily stay per hour, rounded to cents per line) and
// their sum can miss the whole-peso total by the rounding of the total (half to even); that
// difference is carried in the VAT of the first line, so that base + VAT - discount = total.
struct ImportesFactura {
    double base = 0;      // sum of the line bases
    double iva = 0;       // sum of the line VATs, the rounding carried included
    double descuento = 0; // general discount on the base
    double total = 0;     // payable: what the customer paid
    double ajusteIva = 0; // the rounding carried in the first line's VAT (already in iva)
};

// Pesos rounded to cents, half away from zero: the amounts of the document carry no binary
// noise.
double centavos(double v);

// Reads TIPO, HORAS, SUBTOTALART, IVAART, SUBTOTALADI, IVAADI, SUBTOTALREC, IVAREC, SUBTOTAL,
// IVA, TOTAL and DESCU of the row.
ImportesFactura importesFactura(const db::Fila& fila);

} // namespace est
