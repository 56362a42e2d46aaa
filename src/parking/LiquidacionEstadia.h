#pragma once

namespace est {

// The settlement values of the stay being invoiced, in pesos. The tariff fills the first five;
// the payment dialog the last three.
struct LiquidacionEstadia {
    double VlrTotal = 0; // whole pesos
    double VlrSubtotal = 0;
    double VlrTarifa = 0; // the rate applied
    double VlrIva = 0;
    double VlrServAdic = 0; // additional service
    double VlrPagado = 0;
    double VlrCambio = 0;
    double VlrDescuento = 0;
};

} // namespace est
