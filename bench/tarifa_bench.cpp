// Pricing one stay with the pure function: no database, settings and rates already read.
// Measuring the stay converts local times; without TZ in the environment the C library checks
// /etc/localtime on every conversion, which then costs more than the price itself (run with
// TZ set to see the function alone).
#include "parking/PrecioEstadia.h"

#include <benchmark/benchmark.h>

namespace {

// The stays of a day's mix: by the hour with VAT added and the service, by quarters, hours
// plus a fraction, and 49 h 10 min by the minute with the full-day rate.
void PreciarEstadia(benchmark::State& estado, est::TipoFactura tipo, bool fraccion, qint64 segundos,
                    double esperado) {
    est::TarifasTipo t;
    t.tipo = tipo;
    t.hora = est::Dinero::pesos(2550);
    t.cuarto = est::Dinero::pesos(700);
    t.dosCuartos = est::Dinero::pesos(1300);
    t.tresCuartos = est::Dinero::pesos(1900);
    t.minuto = est::Dinero::pesos(230);
    t.dia = est::Dinero::pesos(50000);
    est::AjustesPrecio a;
    a.facturaFraccion = fraccion;
    a.responsableIva = true;
    a.porcentajeIva = 19;
    a.servicioAdicional = est::Dinero::pesos(1000);
    const QDateTime entrada(QDate(2024, 3, 13), QTime(8, 0, 20));
    const QDateTime salida = entrada.addSecs(segundos);
    const est::Estadia e{entrada, salida, entrada, salida, true};
    for (auto _ : estado) {
        const auto p = est::preciarEstadia(e, t, a);
        if (p.liquidacion.VlrTotal.aDouble() != esperado) {
            estado.SkipWithError("precio inesperado");
            break;
        }
        benchmark::DoNotOptimize(p);
    }
}

// 2 h 15 min: 3 hours x 2,550 + 1,000, 19 % added = 10,293.50, charged 10,294.
BENCHMARK_CAPTURE(PreciarEstadia, horas, est::TipoFactura::Horas, false, 2 * 3600 + 15 * 60, 10294)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// 1 h 20 min: 6 quarters x 700 + 1,000 = 5,200, 19 % added = 6,188.
BENCHMARK_CAPTURE(PreciarEstadia, cuartos, est::TipoFactura::Cuartos, false, 80 * 60, 6188)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// 2 h 20 min: 2 x 2,550 + 1,300 + 1,000 = 7,400, 19 % added = 8,806.
BENCHMARK_CAPTURE(PreciarEstadia, fraccion, est::TipoFactura::Cuartos, true, 140 * 60, 8806)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// 49 h 10 min: 2 x 50,000 + 70 x 230 + 1,000 = 117,100, 19 % added = 139,349.
BENCHMARK_CAPTURE(PreciarEstadia, minutos, est::TipoFactura::Minutos, false, 49 * 3600 + 10 * 60,
                  139349)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
