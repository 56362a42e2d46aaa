#pragma once

namespace est {

// Base and VAT of one invoice line of amount v at p percent, the figures stored per line (the
// columns are DOUBLE PRECISION): the VAT module's split of a gross price (base to the cent,
// VAT the rest) or its VAT added to a net one (to the cent, half away from zero).
struct LineaFactura {
    double base = 0;
    double iva = 0;
};

LineaFactura desglosarLinea(double v, double p, bool incluyeIva);

} // namespace est
