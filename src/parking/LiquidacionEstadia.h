#pragma once

#include "core/comun/Dinero.h"

namespace est {

// The settlement values of the stay being invoiced. The tariff fills the first five; the
// payment dialog the last three.
struct LiquidacionEstadia {
    Dinero VlrTotal; // whole pesos
    Dinero VlrSubtotal;
    Dinero VlrTarifa; // the rate applied
    Dinero VlrIva;
    Dinero VlrServAdic; // additional service
    Dinero VlrPagado;
    Dinero VlrCambio;
    Dinero VlrDescuento;
};

} // namespace est
