#pragma once

#include "cash/ConsultasCierre.h"
#include "report/ConjuntoDatos.h"

#include <vector>

namespace est {

// What the graphic closing ("RepFE_CierreCaja.fr3") prints, taken from the same exact sums as
// the text closing, so that both state the same figures to the cent.
struct DatosCierreGrafico {
    // "Datos1", one row per cashier: CODIGO, NOMBRE, and of the daily invoices TSUBTOTAL, TIVA,
    // TTOTADICIONAL (the service's base), TIVAADICIONAL, DESTV, TAJUSTE (the rounding of the
    // charges to whole pesos) and TOTALV (what they charged); TNETO is what the cashier
    // collected, daily invoices and instalments.
    report::ConjuntoDatos cajeros;
    // "Datos4", the instalments of the cashiers who billed monthly payments: CODIGO,
    // TSUBTOTAL, TIVA, DESTV, TAJUSTE, TOTALV (before the discounts) and TNETO (after them).
    report::ConjuntoDatos mensualidades;
    // "Datos2", one row of day totals: VALORSUBAC, VALORIVAAC, VALORADICIOAC,
    // VALORIVAADICIOAC, DESAC, AJUSTEAC and VALORAC (the day's payables, TOTAL FACTURADO).
    report::ConjuntoDatos totales;
};

DatosCierreGrafico datosCierreGrafico(const std::vector<CajeroCierre>& cajeros,
                                      const SumaFacturas& totalesDia);

} // namespace est
