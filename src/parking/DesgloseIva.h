#pragma once

#include "core/comun/Dinero.h"

namespace est {

// Base and VAT of one invoice line of amount v at p percent, the figures stored per line: the
// VAT module's split of a gross price (base to the cent, VAT the rest) or its VAT added to a
// net one (to the cent, half away from zero).
struct LineaFactura {
    Dinero base;
    Dinero iva;
};

LineaFactura desglosarLinea(Dinero v, double p, bool incluyeIva);

} // namespace est
