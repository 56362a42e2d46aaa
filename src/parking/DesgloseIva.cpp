#include "parking/DesgloseIva.h"

#include "core/comun/Iva.h"

namespace est {

LineaFactura desglosarLinea(double v, double p, bool incluyeIva) {
    if (v <= 0 || p <= 0) {
        return {v, 0};
    }
    const auto d = desgloseDePrecio(Dinero::desdeDouble(v), PorcentajeIva::desde(p), incluyeIva);
    return {d.base.aDouble(), d.iva.aDouble()};
}

} // namespace est
