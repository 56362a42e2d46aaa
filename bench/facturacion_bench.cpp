// The database work of one entry and of one exit (receipt written to file) on an embedded
// database holding a year of invoices, next to the bare SQL statements each one needs.
#include "Facturacion.h"
#include "ImpresionFacturacion.h"
#include "LoteAnual.h"
#include "Reloj.h"
#include "SalidaInforme.h"
#include "TGlobalPar.h"
#include "Tarifa.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using est::bench::lote;

void Entrada(benchmark::State& estado) {
    auto& l = lote();
    est::Facturacion f(*l.global);
    for (auto _ : estado) {
        estado.PauseTiming();
        const QString placa = l.placa();
        estado.ResumeTiming();
        const auto r = f.BuscarPlaca(placa);
        f.RegistrarEntrada(r.vehiculo->vehid, false);
    }
}
BENCHMARK(Entrada)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

// The plate lookup both bare measurements start with: the vehicle and its open stay.
std::optional<est::db::Fila> vehiculoDesnudo(est::db::Conexion& c, int n) {
    const QString placa = QStringLiteral("P%1").arg(15000 + n % 4000);
    auto v = c.primera(QStringLiteral("SELECT V.VEHID FROM VEHICULO V WHERE V.PLACA = ?"), {placa});
    c.primera(QStringLiteral("SELECT FIRST 1 MOVID FROM MOVIMIENTO WHERE VEHID = ?"),
              {v->valor(0)});
    return v;
}

// The statements an entry needs, without the program around them, committed as the program
// commits them (the flush of the commit is most of the time of a write).
void EntradaSqlDesnudo(benchmark::State& estado) {
    auto& c = lote().global->conexion();
    int n = 0;
    for (auto _ : estado) {
        const auto v = vehiculoDesnudo(c, n++);
        c.primera(QStringLiteral("SELECT CODIGO FROM CAJERO WHERE CAJEROID = ?"), {1});
        auto t = c.iniciar();
        t.ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                                  "FACSERADI, CAJEROID) VALUES (?, ?, ?, ?, ?, ?)"),
                   {v->valor(0), QDate(2024, 3, 15), QStringLiteral("08:00"), QStringLiteral("X"),
                    QStringLiteral("N"), 1});
        t.deshacer();
    }
}
BENCHMARK(EntradaSqlDesnudo)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

void Salida(benchmark::State& estado) {
    auto& l = lote();
    auto& g = *l.global;
    est::Facturacion f(g);
    est::report::SalidaImpresora salida;
    est::ImpresionFacturacion impresion(g, salida, l.dir.path(), l.dir.path());
    impresion.fijarSoloTexto(true);
    for (auto _ : estado) {
        estado.PauseTiming();
        l.reloj.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        const auto entrada = f.BuscarPlaca(l.placa());
        f.RegistrarEntrada(entrada.vehiculo->vehid, false);
        l.reloj.fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        estado.ResumeTiming();

        const auto r = f.BuscarPlaca(entrada.vehiculo->placa);
        est::DatosEstadia paraTarifa;
        est::DatosFactura d;
        d.estadia = f.PrepararSalida(*r.vehiculo, *r.estadia, &paraTarifa);
        const auto precio =
            est::Tarifa(g.conexion(), g.varios(), l.avisos).CalcularTarifa(paraTarifa);
        d.captions = precio.captions;
        d.liquidacion = precio.liquidacion;
        const auto factura = f.Facturar(d);
        impresion.imprimirFactura(
            factura, est::ImpresionFacturacion::datosImpresos(d, r.vehiculo->placa, false,
                                                              precio.captions.lblseradi));
    }
}
BENCHMARK(Salida)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// The statements an exit needs (lookups, the day's sales, the counter, the audit line, the
// invoice row, the removal of the stay), in one transaction, without the program around them.
void SalidaSqlDesnudo(benchmark::State& estado) {
    auto& c = lote().global->conexion();
    int n = 0;
    for (auto _ : estado) {
        const auto v = vehiculoDesnudo(c, n++);
        c.primera(QStringLiteral("SELECT TARIFA FROM TIPOVEHI WHERE CODTIPO = ?"),
                  {QStringLiteral("01")});
        auto t = c.iniciar();
        const auto venta = t.primera(
            QStringLiteral("SELECT VENTASID FROM VENTAS WHERE FECHAVEN = ?"), {QDate(2023, 6, 1)});
        t.ejecutar(QStringLiteral("UPDATE VENTAS SET VALORAC = VALORAC + ? WHERE VENTASID = ?"),
                   {4000.0, venta->valor(0)});
        const auto contador = t.primera(QStringLiteral(
            "SELECT VARIOSID, CONTENIDO FROM VARIOS WHERE VARIAB = 'GConFactVenFE' WITH LOCK"));
        t.ejecutar(QStringLiteral("UPDATE VARIOS SET CONTENIDO = ? WHERE VARIOSID = ?"),
                   {contador->valor(1), contador->valor(0)});
        t.ejecutar(QStringLiteral(
            "INSERT INTO LOGAUDI (USUID, OPERACION, DOCUMENTO) VALUES (1, '', 'x')"));
        t.primera(
            QStringLiteral("SELECT 1 FROM HISTOMOV WHERE CODPREFIJO = 'FE' AND CONS = '9999999'"));
        const auto h =
            t.primera(QStringLiteral("INSERT INTO HISTOMOV (VEHID, FECHAINI, CAJEROID, VENTASID, "
                                     "CONS, CODPREFIJO, TOTAL) "
                                     "VALUES (?, ?, 1, ?, '9999999', 'FE', 4000) RETURNING HMOVID"),
                      {v->valor(0), QDate(2023, 6, 1), venta->valor(0)});
        t.ejecutar(QStringLiteral("DELETE FROM MOVIMIENTO WHERE VERIFI = ? AND VEHID = ?"),
                   {QStringLiteral("X"), v->valor(0)});
        t.primera(QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"), {h->valor(0)});
        t.confirmar();
    }
}
BENCHMARK(SalidaSqlDesnudo)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lote();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
