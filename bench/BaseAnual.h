#pragma once

#include <QString>

namespace est::bench {

// The database of a busy lot after a year of sales: 365 closed days from 01/01/2023 with 820
// daily invoices each (about 300,000, prefix "FE"), 20,000 vehicles "P1".."P20000" without an
// owner, one cashier and the settings of daily billing. Created at `ruta` (embedded engine).
inline constexpr int kDiasAnuales = 365;
inline constexpr int kFacturasPorDia = 820;
inline constexpr int kVehiculosAnuales = 20000;
void crearBaseAnual(const QString& ruta);

// crearBaseAnual at `ruta`, or a copy of the database kept in the file named by
// ESTACIONADERO_BENCH_BASE_ANUAL when that variable is set (created there on first use): building
// the year takes most of a minute, so repeated benchmark runs share one. The copy gets the
// indices the program adds at its start.
void prepararBaseAnual(const QString& ruta);

} // namespace est::bench
