// Start-up database work: connecting and bringing an up-to-date schema up to date (what every
// start pays), and creating and seeding a new installation database (the first start).
#include "core/db/Conexion.h"
#include "core/esquema/CreacionBase.h"
#include "core/esquema/Migracion.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

est::db::ParametrosConexion local(const QString& ruta) {
    est::db::ParametrosConexion p;
    p.baseDatos = ruta;
    return p;
}

void ConectarYActualizarEsquema(benchmark::State& estado) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("al-dia.fdb"));
    est::crearBaseDatos(local(ruta), QStringLiteral("CLAVE"));
    for (auto _ : estado) {
        auto conexion = est::db::Conexion::abrir(local(ruta));
        est::Migracion(*conexion).ActualizarEsquema();
        benchmark::DoNotOptimize(conexion.get());
    }
}
BENCHMARK(ConectarYActualizarEsquema)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void CrearYSembrarBase(benchmark::State& estado) {
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : estado) {
        const QString ruta = dir.filePath(QStringLiteral("nueva-%1.fdb").arg(n++));
        auto conexion = est::crearBaseDatos(local(ruta), QStringLiteral("CLAVE"));
        benchmark::DoNotOptimize(conexion.get());
        estado.PauseTiming();
        conexion.reset();
        QFile::remove(ruta);
        estado.ResumeTiming();
    }
}
BENCHMARK(CrearYSembrarBase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
