// The spaces per vehicle type (what `estacionadero-cli ocupacion` and the main window's panel
// read) and the near-twin plate lookup, on the year database with 2,000 vehicles inside,
// next to the bare SQL of the occupancy.
#include "LoteAnual.h"
#include "core/db/Conexion.h"
#include "parking/Ocupacion.h"
#include "parking/Placas.h"

#include <benchmark/benchmark.h>

namespace {

using est::bench::lote;

constexpr int kDentro = 2000;

// P1 .. P2000 inside since 08:00 of the test day; every type gets a capacity of 2,500.
void llenarPatio() {
    auto& c = lote().global->conexion();
    c.ejecutar(QStringLiteral("UPDATE TIPOVEHI SET CUPOS = 2500"));
    auto t = c.iniciar();
    for (int i = 1; i <= kDentro; ++i) {
        t.ejecutar(
            QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                           "FACSERADI, CAJEROID) SELECT VEHID, ?, '08:00', ?, 'N', 1 "
                           "FROM VEHICULO WHERE PLACA = ?"),
            {QDate(2024, 3, 15), QStringLiteral("B%1").arg(i), QStringLiteral("P%1").arg(i)});
    }
    t.confirmar();
}

void Ocupacion(benchmark::State& estado) {
    auto& c = lote().global->conexion();
    int dentro = 0;
    for (auto _ : estado) {
        dentro = 0;
        for (const auto& o : est::leerOcupacion(c)) {
            dentro += o.ocupados;
        }
    }
    estado.counters["dentro"] = dentro;
}
BENCHMARK(Ocupacion)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5);

// The same statement, its rows fetched and dropped.
void OcupacionSqlDesnudo(benchmark::State& estado) {
    auto& c = lote().global->conexion();
    for (auto _ : estado) {
        c.recorrer(
            QStringLiteral("SELECT T.TIPVEHID, T.CODTIPO, T.DESCRIP, T.CUPOS, D.N FROM TIPOVEHI T "
                           "LEFT JOIN (SELECT V.TIPVEHID, COUNT(*) AS N FROM MOVIMIENTO M "
                           "JOIN VEHICULO V ON V.VEHID = M.VEHID WHERE M.FACSERADI <> '' "
                           "GROUP BY V.TIPVEHID) D ON D.TIPVEHID = T.TIPVEHID ORDER BY T.CODTIPO"),
            {}, [](const est::db::Fila&) { return true; });
    }
}
BENCHMARK(OcupacionSqlDesnudo)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5);

// P1253 typed: one indexed look-up of its 7 candidates, of which two are inside (P1523 and
// P1235, each one swap of neighbours away), given in the order of placasParecidas.
void PlacaParecidaEntre2000(benchmark::State& estado) {
    auto& c = lote().global->conexion();
    QStringList encontradas;
    for (auto _ : estado) {
        encontradas = est::parecidasDentro(c, QStringLiteral("P1253"));
    }
    if (encontradas != QStringList{QStringLiteral("P1523"), QStringLiteral("P1235")}) {
        estado.SkipWithError("no encontró P1523 y P1235");
    }
}
BENCHMARK(PlacaParecidaEntre2000)->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    lote();
    llenarPatio();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
