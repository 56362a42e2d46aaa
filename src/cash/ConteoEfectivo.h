#pragma once

#include "core/comun/Dinero.h"

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace est {

// A Colombian bill or coin: its value in whole pesos and the column of ARQUEOCONTADO that
// stores how many were counted. The 1,000-peso piece exists as a bill and as a coin.
struct Denominacion {
    qint64 pesos;
    bool moneda;
    const char* columna;
};

inline constexpr std::size_t kDenominaciones = 12;
// Bills from 100,000 down to 1,000, then coins from 1,000 down to 50.
const std::array<Denominacion, kDenominaciones>& denominaciones();
// "Billete 50,000", "Moneda 500".
QString nombreDenominacion(const Denominacion& d);

// How many pieces of each denomination a cashier counted, in the order of denominaciones().
struct ConteoEfectivo {
    std::array<qint64, kDenominaciones> cantidades{};

    Dinero subtotal(std::size_t i) const {
        return Dinero::pesos(denominaciones()[i].pesos) * cantidades[i];
    }
    Dinero total() const;
};

// The largest number of pieces of one denomination a count admits.
inline constexpr qint64 kCantidadMaxima = 1000000;

// A count as typed on the command line or in a file: items "VALORxCANTIDAD" separated by commas,
// semicolons, blanks or line ends ("50000x3,20000x4,500x12"). VALOR is the denomination in pesos,
// written as leerPesos() reads amounts ("50.000" yes, "5.0000" no); "1000" is the bill and "1000M"
// the coin (a "B" or "M"
// suffix may be written on any denomination that has that form). A line from "#" on is a
// comment. Each denomination at most once.
struct LecturaConteo {
    std::optional<ConteoEfectivo> conteo;
    QString error; // the operator's message (Spanish) when `conteo` is empty
};
LecturaConteo leerConteo(const QString& texto);
// The opening float as typed: empty is no float; otherwise an amount in pesos as leerPesos()
// reads it ("100.000", "100000", "150.000,50"), not negative.
struct LecturaBase {
    std::optional<Dinero> base;
    QString error;
};
LecturaBase leerBaseCaja(const QString& texto);

// The same count in that form, only the denominations with pieces ("" when none).
QString textoConteo(const ConteoEfectivo& conteo);

// The cashier's drawer against what it should hold: the opening float plus the net of the
// cashier's invoices and instalments of the day.
struct CuadreCaja {
    Dinero base;    // opening float
    Dinero cobrado; // invoices and instalments of the day, net
    Dinero contado;

    Dinero esperado() const { return base + cobrado; }
    // Positive: more cash than expected ("SOBRANTE"); negative: less ("FALTANTE").
    Dinero diferencia() const { return contado - esperado(); }
};

// "SOBRANTE", "FALTANTE" or "SIN DIFERENCIA".
QString resultadoCuadre(Dinero diferencia);
// The amount of a difference without its sign (what the receipt prints beside its word).
inline Dinero magnitud(Dinero d) {
    return d < Dinero() ? -d : d;
}

} // namespace est
