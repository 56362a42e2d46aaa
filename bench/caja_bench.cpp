// The cash closing of a day with 20,000 invoices, and the history window on a database of
// 1,000,000 invoices (50 days of 20,000): opening on the operating day and finding a plate.
#include "cash/CierreCaja.h"
#include "core/catalogos/DefinicionesCatalogo.h"
#include "core/comun/Avisos.h"
#include "core/comun/Reloj.h"
#include "core/db/ModeloPaginado.h"
#include "core/esquema/CreacionBase.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDias = 50;
constexpr int kPorDia = 20000;
constexpr int kVehiculos = 10000;
const QDate kUltimo(2024, 3, 15);

// Answers every question with Yes and keeps nothing.
class AvisosSi final : public est::Avisos {
public:
    void error(const QString&) override {}
    void advertencia(const QString&) override {}
    void informacion(const QString&) override {}
    bool confirmar(const QString&, const QString&, est::Respuesta) override { return true; }
    std::optional<QString> pedirTexto(const QString&, const QString&, bool) override {
        return std::nullopt;
    }
};

QTemporaryDir& carpeta() {
    static QTemporaryDir c;
    return c;
}

est::db::Conexion& base() {
    static std::unique_ptr<est::db::Conexion> conexion = [] {
        est::db::ParametrosConexion p;
        p.baseDatos = carpeta().filePath(QStringLiteral("caja.fdb"));
        auto c = est::crearBaseDatos(p, QStringLiteral("ADMIN1"));
        c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA) "
                                   "VALUES ('AU', 'AUTOMOVIL', 2000)"));
        c->ejecutar(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5) DO BEGIN "
            "INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('C' || :I, 'CAJERO ' || :I); "
            "I = I + 1; END END"));
        c->ejecutar(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                   "WHILE (I < %1) DO BEGIN "
                                   "INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) VALUES "
                                   "('P' || LPAD(:I, 5, '0'), 1, 1); I = I + 1; END END")
                        .arg(kVehiculos));
        // One sales day after another, each with its invoices numbered on.
        for (int d = 0; d < kDias; ++d) {
            const QDate dia = kUltimo.addDays(d - kDias + 1);
            const qlonglong ventas =
                c->primera(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, ?) "
                                          "RETURNING VENTASID"),
                           {dia, d == kDias - 1 ? QStringLiteral("N") : QStringLiteral("S")})
                    ->entero(QStringLiteral("VENTASID"));
            c->ejecutar(
                QStringLiteral(
                    "EXECUTE BLOCK (V INTEGER = ?, D TIMESTAMP = ?, B INTEGER = ?) AS "
                    "DECLARE I INTEGER = 0; DECLARE C INTEGER; BEGIN "
                    "SELECT MIN(CAJEROID) FROM CAJERO INTO :C; "
                    "WHILE (I < %1) DO BEGIN "
                    "INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CAJEROSID, CODPREFIJO, "
                    "CONS, FECHAINI, HORAINI, FECHAFIN, HORAFIN, VERIFI, TOTAL, DESCU, "
                    "SUBTOTALART, IVAART, HORAS, SUBTOTALREC, IVAREC, TOTADICIONAL) VALUES ("
                    "1 + MOD(:B + :I, %2), :V, :C + MOD(:I, 5), :C + MOD(:I, 5), 'FE', "
                    "LPAD(:B + :I, 7, '0'), :D, '08:00', :D, '10:00', 'X' || (:B + :I), "
                    "4000, 0, 1680.67, 319.33, 2, 0, 0, 0); I = I + 1; END END")
                    .arg(kPorDia)
                    .arg(kVehiculos),
                {ventas, dia, d * kPorDia});
        }
        // A database in use has index statistics of its data (a restore computes them); the
        // indexes here were made on empty tables.
        for (const auto& f : c->consultar(QStringLiteral(
                 "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0"))) {
            c->ejecutar(QStringLiteral("SET STATISTICS INDEX ") + f.texto(0));
        }
        return c;
    }();
    return *conexion;
}

void CerrarDia(benchmark::State& estado) {
    auto& c = base();
    AvisosSi avisos;
    est::RelojFijo reloj(QDateTime(kUltimo, QTime(22, 0)));
    est::db::ParametrosConexion p;
    p.baseDatos = c.baseDatos();
    est::TGlobalPar global(est::db::Conexion::abrir(p), avisos, reloj);
    global.ajustes().GrabarVarios(est::Ajuste::EnviaImpreso, QStringLiteral("1"));
    global.ajustes().GrabarVarios(est::Ajuste::PorcentajeIva, QStringLiteral("19"));
    global.sesion().TipoReporte = 1;
    est::Puertos puertos(global.ajustes());
    est::ImpresionTexto impresion(global, puertos, carpeta().path());
    for (auto _ : estado) {
        estado.PauseTiming();
        c.ejecutar(QStringLiteral("UPDATE VENTAS SET CERRADO = 'N' WHERE FECHAVEN = ?"), {kUltimo});
        est::CierreCaja cierre(global, impresion, nullptr, QString());
        cierre.conDetalle = true;
        cierre.buscarDiaPendiente();
        estado.ResumeTiming();
        if (cierre.cerrarDiaPendiente() != est::CierreCaja::Resultado::Cerrado) {
            estado.SkipWithError("el dia no se cerro");
            break;
        }
    }
}
BENCHMARK(CerrarDia)->Unit(benchmark::kMillisecond)->Iterations(5);

void AbrirHistorico(benchmark::State& estado) {
    auto& c = base();
    const auto def = est::catalogoHistorico();
    for (auto _ : estado) {
        est::ModeloPaginado modelo(c);
        modelo.fijarColumnas(def.columnas);
        const auto f = est::filtroInicialHistorico(kUltimo, QVariant()); // by the date alone
        benchmark::DoNotOptimize(modelo.consultar(def.cuerpo, f.condicion, f.parametros, f.orden));
    }
}
BENCHMARK(AbrirHistorico)->Unit(benchmark::kMillisecond);

void BuscarPlacaHistorico(benchmark::State& estado) {
    auto& c = base();
    const auto def = est::catalogoHistorico();
    est::ModeloPaginado modelo(c);
    modelo.fijarColumnas(def.columnas);
    int i = 0;
    for (auto _ : estado) {
        const int n = (i++ * 7919) % kVehiculos;
        const auto f =
            est::filtroBusqueda(def, 4, QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0')));
        if (!modelo.consultar(def.cuerpo, f.condicion, f.parametros, f.orden)) {
            estado.SkipWithError("placa no encontrada");
            break;
        }
    }
}
BENCHMARK(BuscarPlacaHistorico)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
