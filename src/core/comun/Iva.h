#pragma once

#include "core/comun/Dinero.h"

namespace est {

// A VAT percentage held exactly in hundredths of a percent (19 % is 1900).
class PorcentajeIva {
public:
    constexpr PorcentajeIva() = default;
    // A percentage as the settings hold it (19, 5, 16.5), to the hundredth.
    static PorcentajeIva desde(double porcentaje);
    constexpr qint64 centesimas() const { return c_; }
    double aDouble() const { return static_cast<double>(c_) / 100.0; }
    constexpr bool cero() const { return c_ == 0; }

private:
    constexpr explicit PorcentajeIva(qint64 c) : c_(c) {}
    qint64 c_ = 0;
};

// Base and VAT of an amount. base + iva is the gross price.
struct DesgloseIva {
    Dinero base;
    Dinero iva;
    Dinero bruto() const { return base + iva; }
    friend bool operator==(const DesgloseIva&, const DesgloseIva&) = default;
};

// The VAT of a net amount: net x percentage, to the cent, half away from zero.
Dinero ivaDe(Dinero neto, PorcentajeIva p);
// A net price with its VAT added: base = neto, iva = ivaDe(neto).
DesgloseIva agregarIva(Dinero neto, PorcentajeIva p);
// A gross price that includes its VAT split: base = bruto / (1 + p), to the cent, half away
// from zero; the VAT is the rest, so base + VAT is always the gross price.
DesgloseIva desglosarIva(Dinero bruto, PorcentajeIva p);
// The one entry for a price by the lot's regime: included (split), added, or none (p zero:
// the whole price is base).
DesgloseIva desgloseDePrecio(Dinero precio, PorcentajeIva p, bool precioIncluyeIva);

} // namespace est
