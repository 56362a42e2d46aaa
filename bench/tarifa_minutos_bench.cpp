// The price of one stay of a type billed by the minute, as the billing window asks for it:
// every setting and rate read from the database on each call.
#include "AvisosGrabados.h"
#include "core/comun/Reloj.h"
#include "core/esquema/CreacionBase.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/Tarifa.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Base {
    QTemporaryDir dir;
    est::pruebas::AvisosGrabados avisos;
    est::RelojFijo reloj{QDateTime(QDate(2024, 3, 15), QTime(8, 0))};
    std::unique_ptr<est::TGlobalPar> global;

    Base() {
        est::db::ParametrosConexion p;
        p.baseDatos = dir.filePath(QStringLiteral("tarifa.fdb"));
        auto c = est::crearBaseDatos(p, QStringLiteral("CLAVE"));
        c->ejecutar(QStringLiteral(
            "INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT, TARIFMINUTO, TOPEMINUTO, "
            "TARIFDIA) VALUES ('MI', 'CARRO', 0, 'Minutos', 230, 230, 50000)"));
        for (const auto& [k, v] : {std::pair{"GTiempoMin", "1"}, std::pair{"GFracMin", "10"},
                                   std::pair{"GTiporegimen", "1"}, std::pair{"GPrecInclIVA", "S"},
                                   std::pair{"GPorciva", "19"}, std::pair{"GVlrServAdc", "1000"}}) {
            c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                        {QString::fromLatin1(k), QString::fromLatin1(v)});
        }
        c.reset();
        global = std::make_unique<est::TGlobalPar>(est::db::Conexion::abrir(p), avisos, reloj);
    }
};

// 49 h 10 min 25 s with the additional service: two full days at the day rate, 70 minutes.
void CalcularTarifaMinutos(benchmark::State& estado) {
    static Base base;
    const QDateTime entrada(QDate(2024, 3, 13), QTime(8, 0, 20));
    const QDateTime salida(QDate(2024, 3, 15), QTime(9, 10, 45));
    est::DatosEstadia e;
    e.fechaEntrada = QStringLiteral("13/03/2024");
    e.horaEntrada = QStringLiteral("08:00");
    e.fechaSalida = QStringLiteral("15/03/2024");
    e.horaSalida = QStringLiteral("09:10");
    e.entradaGuardada = QDateTime(entrada.date(), QTime(8, 0));
    e.entradaSegundos = entrada;
    e.salidaSegundos = salida;
    e.facseradi = true;
    e.codtipo = QStringLiteral("MI");
    e.tipofact = QStringLiteral("Minutos");
    est::Tarifa tarifa(base.global->conexion(), base.global->ajustes(), base.avisos);
    for (auto _ : estado) {
        const auto r = tarifa.CalcularTarifa(e);
        if (r.liquidacion.VlrTotal != est::Dinero::pesos(117100)) {
            estado.SkipWithError("precio inesperado");
            break;
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(CalcularTarifaMinutos)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
