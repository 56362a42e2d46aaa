#include "parking/DesgloseIva.h"

#include "core/comun/Iva.h"

namespace est {

LineaFactura desglosarLinea(Dinero v, double p, bool incluyeIva) {
    if (v <= Dinero() || p <= 0) {
        return {v, Dinero()};
    }
    const auto d = desgloseDePrecio(v, PorcentajeIva::desde(p), incluyeIva);
    return {d.base, d.iva};
}

} // namespace est
