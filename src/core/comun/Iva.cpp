#include "core/comun/Iva.h"

#include <cmath>

namespace est {

PorcentajeIva PorcentajeIva::desde(double porcentaje) {
    return PorcentajeIva(static_cast<qint64>(std::llround(porcentaje * 100.0)));
}

Dinero ivaDe(Dinero neto, PorcentajeIva p) {
    return Dinero::centavos(dividirRedondeando(neto.enCentavos() * p.centesimas(), 10000));
}

DesgloseIva agregarIva(Dinero neto, PorcentajeIva p) {
    return {neto, ivaDe(neto, p)};
}

DesgloseIva desglosarIva(Dinero bruto, PorcentajeIva p) {
    const Dinero base =
        Dinero::centavos(dividirRedondeando(bruto.enCentavos() * 10000, 10000 + p.centesimas()));
    return {base, bruto - base};
}

DesgloseIva desgloseDePrecio(Dinero precio, PorcentajeIva p, bool precioIncluyeIva) {
    if (p.cero()) {
        return {precio, Dinero()};
    }
    return precioIncluyeIva ? desglosarIva(precio, p) : agregarIva(precio, p);
}

} // namespace est
