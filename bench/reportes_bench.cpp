// The sales and statistics reports on the billing benchmark's year of invoices: sales by type
// with fiscal control and the list of every invoice over the whole year (about 300,000), and
// the statistics of one month.
#include "LoteAnual.h"
#include "cash/Estadisticas.h"
#include "cash/VentasPorTipo.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using est::bench::lote;

// Sales by type with fiscal control and the list of every invoice of the year; `imprimir`
// false composes the receipt only (no Impreso.txt, no printer): the reading and adding up.
void ventasTipoAnio(benchmark::State& estado, bool imprimir) {
    auto& l = lote();
    est::Puertos puertos(l.global->ajustes());
    est::ImpresionTexto impresion(*l.global, puertos, l.dir.path());
    est::VentasPorTipo reporte(*l.global, impresion, nullptr, l.dir.path());
    reporte.controlFiscal = true;
    reporte.detallar = true;
    const QString desde = QStringLiteral("01/01/2023");
    const QString hasta = QStringLiteral("31/12/2023");
    for (auto _ : estado) {
        const bool hecho = imprimir
                               ? reporte.imprimir(desde, hasta) == est::ResultadoReporte::Impreso
                               : reporte.componer(desde, hasta);
        if (!hecho) {
            estado.SkipWithError("no se compuso o no se imprimió");
        }
    }
    estado.counters["lineas"] =
        static_cast<double>(impresion.TextoImpresion.count(QStringLiteral("\r\n")));
}

void VentasTipoControlFiscalAnio(benchmark::State& estado) {
    ventasTipoAnio(estado, true);
}
BENCHMARK(VentasTipoControlFiscalAnio)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

void VentasTipoControlFiscalAnioSoloComponer(benchmark::State& estado) {
    ventasTipoAnio(estado, false);
}
BENCHMARK(VentasTipoControlFiscalAnioSoloComponer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

void EstadisticasMes(benchmark::State& estado) {
    auto& l = lote();
    est::EstadisticasMovimiento e(*l.global, nullptr, l.dir.path());
    const est::FiltroEstadisticas f{.fechaInicial = QStringLiteral("01/03/2023"),
                                    .fechaFinal = QStringLiteral("31/03/2023")};
    for (auto _ : estado) {
        if (!e.preparar(f)) {
            estado.SkipWithError("rechazado");
        }
    }
    estado.counters["filas"] = e.data.valor(0, QStringLiteral("cantidad")).toDouble();
}
BENCHMARK(EstadisticasMes)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lote();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
