#pragma once

namespace est {

// Base and VAT of one invoice line of amount v at p percent, the figures stored per line:
// with prices that include VAT the base is v / (1 + p/100); each figure is rounded to cents
// (half away from zero), the VAT computed from the unrounded base.
struct LineaFactura {
    double base = 0;
    double iva = 0;
};

LineaFactura desglosarLinea(double v, double p, bool incluyeIva);

} // namespace est
