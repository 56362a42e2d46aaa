#include "parking/DesgloseIva.h"

#include "core/comun/Lib.h"

namespace est {

LineaFactura desglosarLinea(double v, double p, bool incluyeIva) {
    if (v > 0 && p > 0 && !incluyeIva) {
        return {v, lib::Redondear(QStringLiteral("2"), p / 100 * v)};
    }
    if (v > 0 && p > 0) {
        const double base = v / (p / 100 + 1);
        return {lib::Redondear(QStringLiteral("2"), base),
                lib::Redondear(QStringLiteral("2"), p / 100 * base)};
    }
    return {v, 0};
}

} // namespace est
