// Posting a month of sales to the accounting database: the billing benchmark's year of
// invoices, April 2023 (30 days, about 25,000 invoices), one in twenty vehicles with a named
// owner (customers created in the accounting database as they appear), the rest sold to the
// final consumer. Each run starts from the same fresh accounting database (copied outside the
// timing).
#include "AjustesPorClave.h"
#include "AvisosGrabados.h"
#include "BaseAnual.h"
#include "BaseContableDePrueba.h"
#include "ServidorDePrueba.h"
#include "cash/ContabilizacionVentas.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDuenos = 1000;

struct Mes {
    QTemporaryDir dir;
    est::pruebas::AvisosGrabados avisos;
    est::RelojFijo reloj{QDateTime(QDate(2023, 5, 2), QTime(8, 0))};
    std::unique_ptr<est::TGlobalPar> global;
    QString plantillaContable = dir.filePath(QStringLiteral("plantilla-contable.fdb"));
    QString rutaContable = dir.filePath(QStringLiteral("contable.fdb"));
    int corrida = 0;

    Mes() {
        est::db::ParametrosConexion p;
        p.baseDatos = dir.filePath(QStringLiteral("anual.fdb"));
        est::bench::prepararBaseAnual(p.baseDatos);
        global = std::make_unique<est::TGlobalPar>(est::db::Conexion::abrir(p), avisos, reloj);
        auto& c = global->conexion();
        c.ejecutar(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER; BEGIN I = 1; WHILE (I <= "
                                  "%1) DO BEGIN INSERT INTO TERCEROS (CEDULA, NOMBRE) VALUES "
                                  "('7' || (1000000 + :I), 'CLIENTE ' || :I); I = I + 1; END END")
                       .arg(kDuenos));
        c.ejecutar(QStringLiteral("UPDATE VEHICULO V SET TERID = (SELECT T.TERID FROM TERCEROS T "
                                  "WHERE T.CEDULA = '7' || (1000000 + MOD(V.VEHID / 20, %1) + 1)) "
                                  "WHERE MOD(V.VEHID, 20) = 0")
                       .arg(kDuenos));
        est::pruebas::crearBaseContable(est::pruebas::loginDePrueba(plantillaContable));
        global->ajustes().GrabarVarios(est::Ajuste::RutaContabilidad, rutaContable);
        for (const auto& cuenta : est::pruebas::kCuentasDePrueba) {
            est::pruebas::grabarAjuste(global->ajustes(), QString::fromLatin1(cuenta.clave),
                                       QString::fromLatin1(cuenta.codigo));
        }
    }
};

Mes& mes() {
    static Mes m;
    return m;
}

void ContabilizarMes(benchmark::State& estado) {
    auto& m = mes();
    for (auto _ : estado) {
        estado.PauseTiming();
        QFile::remove(m.rutaContable);
        QFile::copy(m.plantillaContable, m.rutaContable);
        QFile(m.rutaContable).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        estado.ResumeTiming();
        est::ContabilizacionVentas contabilizacion(*m.global, est::pruebas::loginDePrueba);
        const auto r = contabilizacion.Generar(QStringLiteral("01/04/2023"),
                                               QStringLiteral("30/04/2023"), QStringLiteral("00"));
        if (r != est::ContabilizacionVentas::Resultado::Terminado ||
            contabilizacion.comprobantes().size() != 30) {
            estado.SkipWithError(m.avisos.ultimo().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(contabilizacion.comprobantes());
    }
}
BENCHMARK(ContabilizarMes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    mes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
