// The database work of one entry, one exit and one monthly payment (receipts written to file)
// on an embedded database holding a year of invoices, next to the bare SQL statements each one
// needs. Each benchmark reports the statements and transactions it asked of the engine.
//
// Where the database lives decides the figures: it is a copy made in a new folder under TMPDIR
// (/tmp when unset) and written with forced writes, so every commit waits for about thirty
// synchronous 8 KB page writes. On a disk that is most of a payment's time and follows the
// disk's latency (`dd if=/dev/zero of=F bs=8k count=20 oflag=dsync` shows it per write); with
// TMPDIR=/dev/shm (memory) the figures are the engine's and the program's own work.
#include "AvisosGrabados.h"
#include "LoteAnual.h"
#include "RecuentoSentencias.h"
#include "cash/PagoMensualidad.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "parking/Facturacion.h"
#include "parking/ImpresionFacturacion.h"
#include "parking/Puertos.h"
#include "parking/SalidaCups.h"
#include "parking/Tarifa.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using est::bench::lote;

void Entrada(benchmark::State& estado) {
    auto& l = lote();
    est::Facturacion f(*l.global);
    est::bench::Recuento recuento;
    for (auto _ : estado) {
        estado.PauseTiming();
        const QString placa = l.placa();
        estado.ResumeTiming();
        const est::bench::Medida medida(l.global->conexion(), recuento);
        const auto r = f.BuscarPlaca(placa);
        f.RegistrarEntrada(r.vehiculo->vehid, false);
    }
    recuento.informar(estado);
}
BENCHMARK(Entrada)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

// The plate lookup both bare measurements start with, as the program makes it: the vehicle and
// its open stay in one read-only transaction.
std::optional<est::db::Fila> vehiculoDesnudo(est::db::Conexion& c, const QString& placa) {
    auto lectura = c.iniciarLectura();
    auto v = lectura.primera(QStringLiteral("SELECT V.VEHID FROM VEHICULO V WHERE V.PLACA = ?"),
                             {placa});
    lectura.primera(QStringLiteral("SELECT FIRST 1 MOVID FROM MOVIMIENTO WHERE VEHID = ?"),
                    {v->valor(0)});
    lectura.confirmar();
    return v;
}

// The statements an entry needs, without the program around them, in the program's
// transactions: the lookup, the cashier's code for the ticket, and the stay inserted and
// committed in a transaction of its own. Its vehicles (P15000 on) are its own: every
// iteration of every repetition enters a different one, as the program does.
void EntradaSqlDesnudo(benchmark::State& estado) {
    auto& c = lote().global->conexion();
    static int n = 0;
    est::bench::Recuento recuento;
    for (auto _ : estado) {
        const est::bench::Medida medida(c, recuento);
        const int i = n++;
        const auto v = vehiculoDesnudo(c, QStringLiteral("P%1").arg(15000 + i));
        const auto cajero =
            c.primera(QStringLiteral("SELECT CODIGO FROM CAJERO WHERE CAJEROID = ?"), {1});
        // A ticket code is unique: a suffix of its own, apart from the program's entries.
        c.ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                                  "FACSERADI, CAJEROID) VALUES (?, ?, ?, ?, ?, ?)"),
                   {v->valor(0), QDate(2024, 3, 15), QStringLiteral("08:00"),
                    QStringLiteral("7286409015080000-%1-D%2").arg(cajero->texto(0)).arg(i),
                    QStringLiteral("N"), 1});
    }
    recuento.informar(estado);
}
BENCHMARK(EntradaSqlDesnudo)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

void Salida(benchmark::State& estado) {
    auto& l = lote();
    auto& g = *l.global;
    est::Facturacion f(g);
    est::SalidaCups salida(g);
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
            est::Tarifa(g.conexion(), g.ajustes(), l.avisos).CalcularTarifa(paraTarifa);
        d.cifras = precio.cifras;
        d.liquidacion = precio.liquidacion;
        const auto factura = f.Facturar(d);
        impresion.imprimirFactura(
            factura, est::ImpresionFacturacion::datosImpresos(d, r.vehiculo->placa, false,
                                                              precio.textos.servicioAdicional));
    }
}
BENCHMARK(Salida)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// The statements an exit needs (lookups, the day's sales, the next invoice number taken from
// its counter, the audit line, the invoice row, the removal of the stay), in one transaction,
// without the program around them. Each iteration exits a vehicle of its own (P16000 on),
// entered while the clock is stopped, and takes a new number, as the program does.
void SalidaSqlDesnudo(benchmark::State& estado) {
    auto& c = lote().global->conexion();
    static int n = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        const QString placa = QStringLiteral("P%1").arg(16000 + n++);
        c.ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                                  "FACSERADI, CAJEROID) SELECT VEHID, ?, '08:00', ?, 'N', 1 "
                                  "FROM VEHICULO WHERE PLACA = ?"),
                   {QDate(2023, 6, 1), QStringLiteral("X-") + placa, placa});
        estado.ResumeTiming();
        const auto v = vehiculoDesnudo(c, placa);
        c.primera(QStringLiteral("SELECT TARIFA FROM TIPOVEHI WHERE CODTIPO = ?"),
                  {QStringLiteral("01")});
        auto t = c.iniciar();
        const auto venta = t.primera(
            QStringLiteral("SELECT VENTASID FROM VENTAS WHERE FECHAVEN = ?"), {QDate(2023, 6, 1)});
        t.ejecutar(QStringLiteral("UPDATE VENTAS SET VALORAC = VALORAC + ? WHERE VENTASID = ?"),
                   {4000.0, venta->valor(0)});
        const auto contador = t.primera(QStringLiteral(
            "SELECT VARIOSID, CONTENIDO FROM VARIOS WHERE VARIAB = 'GConFactVenFE' WITH LOCK"));
        const QString actual = contador->texto(1);
        const QString numero =
            QStringLiteral("%1").arg(actual.toLongLong() + 1, actual.size(), 10, QLatin1Char('0'));
        t.ejecutar(QStringLiteral("UPDATE VARIOS SET CONTENIDO = ? WHERE VARIOSID = ?"),
                   {numero, contador->valor(0)});
        t.ejecutar(QStringLiteral(
            "INSERT INTO LOGAUDI (USUID, OPERACION, DOCUMENTO) VALUES (1, '', 'x')"));
        t.primera(QStringLiteral("SELECT 1 FROM HISTOMOV WHERE CODPREFIJO = 'FE' AND CONS = ?"),
                  {numero});
        const auto h =
            t.primera(QStringLiteral("INSERT INTO HISTOMOV (VEHID, FECHAINI, CAJEROID, VENTASID, "
                                     "CONS, CODPREFIJO, TOTAL) "
                                     "VALUES (?, ?, 1, ?, ?, 'FE', 4000) RETURNING HMOVID"),
                      {v->valor(0), QDate(2023, 6, 1), venta->valor(0), numero});
        t.ejecutar(QStringLiteral("DELETE FROM MOVIMIENTO WHERE VERIFI = ? AND VEHID = ?"),
                   {QStringLiteral("X-") + placa, v->valor(0)});
        t.primera(QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"), {h->valor(0)});
        t.confirmar();
    }
}
BENCHMARK(SalidaSqlDesnudo)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// Contracts of 2024 with their twelve instalments: "M1".."M60" for the program, "B1".."B60"
// for the bare statements, on vehicles that no other benchmark uses.
constexpr int kContratos = 60;

void prepararContratos() {
    static bool hechos = false;
    if (hechos) {
        return;
    }
    hechos = true;
    auto& c = lote().global->conexion();
    c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                              "('GTiporegimen', '1') MATCHING (VARIAB)"));
    c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                              "('GPorciva', '19') MATCHING (VARIAB)"));
    for (int i = 1; i <= kContratos; ++i) {
        for (const char* serie : {"M", "B"}) {
            const int vehiculo = 19000 + i + (serie[0] == 'B' ? kContratos : 0);
            const auto id =
                c.primera(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, "
                                         "FECHAFIN) SELECT VEHID, ?, 100000, ?, ? FROM VEHICULO "
                                         "WHERE PLACA = ? RETURNING CONTRAID"),
                          {QLatin1String(serie) + QString::number(i), QDate(2024, 1, 1),
                           QDate(2024, 12, 31), QStringLiteral("P%1").arg(vehiculo)})
                    ->valor(0)
                    .toLongLong();
            est::GenerarMensualidades(c, id, QDate(2024, 1, 1), QDate(2024, 12, 31));
        }
    }
}

// One payment as the window makes it after the payment dialog: the checks and the instalment
// found, the transaction, the receipt written and copied to the printer port (/dev/null).
void PagoMensual(benchmark::State& estado) {
    auto& l = lote();
    prepararContratos();
    auto& g = *l.global;
    est::Puertos puertos(g.ajustes());
    est::ImpresionTexto recibo(g, puertos, l.dir.path());
    est::DestinoPago destino;
    destino.recibo = &recibo;
    est::bench::Recuento recuento;
    int n = 0;
    for (auto _ : estado) {
        const int i = n++ % kContratos + 1;
        const est::bench::Medida medida(g.conexion(), recuento);
        est::PagoMensualidad pago(g);
        const auto cuota = pago.Preparar(QStringLiteral("01"), QStringLiteral("P%1").arg(19000 + i),
                                         QStringLiteral("M%1").arg(i));
        if (!cuota || !pago.Pagar(*cuota, {est::Dinero::pesos(119000), {}, {}, false}, destino)) {
            estado.SkipWithError("pago rechazado");
            break;
        }
    }
    recuento.informar(estado);
}
BENCHMARK(PagoMensual)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// The statements a payment runs, in its order and transactions, without the program around
// them: the look-ups of the checks and of the instalment in one read-only transaction; the
// settings read once before the payment dialog and once after it; then the day's sales row
// (inserted by the first payment of the day), the next invoice number and its two checks
// (no invoice and no instalment carries it), the instalment, the invoice row with every column
// the program stores, the audit line and the stored row read back, in one committed
// transaction. The receipt is the program's own work, not measured here.
void PagoMensualSqlDesnudo(benchmark::State& estado) {
    prepararContratos();
    auto& c = lote().global->conexion();
    const QDate dia(2024, 3, 15); // the operating day of the lot, as the payment's
    const QString hora = QStringLiteral("08:00");
    est::bench::Recuento recuento;
    const auto leerAjustes = [&] {
        c.recorrer(QStringLiteral("SELECT VARIAB, CONTENIDO FROM VARIOS ORDER BY VARIOSID"), {},
                   [](const est::db::Fila&) { return true; });
    };
    int n = 0;
    for (auto _ : estado) {
        const int i = n++ % kContratos + 1;
        const est::bench::Medida medida(c, recuento);
        const QString placa = QStringLiteral("P%1").arg(19000 + kContratos + i);
        auto lectura = c.iniciarLectura();
        const auto cajero = lectura.primera(
            QStringLiteral("SELECT CAJEROID, CODIGO, NOMBRE FROM CAJERO WHERE CODIGO = ?"),
            {QStringLiteral("01")});
        const auto contrato = lectura.primera(
            QStringLiteral("SELECT C.CONTRAID, C.FECHAINI, C.FECHAFIN FROM CONTRATO C JOIN "
                           "VEHICULO V ON V.VEHID = C.VEHID WHERE V.PLACA = ? AND C.NUMCONT = ?"),
            {placa, QStringLiteral("B%1").arg(i)});
        const auto cuota = lectura.primera(
            QStringLiteral(
                "SELECT FIRST 1 D.CONDETID, D.CONTRAID, D.CONSEC, D.FECHAINI, D.FECHAFIN, "
                "C.VALOR, C.VEHID, C.NUMCONT, V.PLACA, T.CEDULA, T.NOMBRE, "
                "M.DESCRIP AS MARCA, TV.DESCRIP AS TIPO FROM CONDET D "
                "JOIN CONTRATO C ON C.CONTRAID = D.CONTRAID "
                "JOIN VEHICULO V ON V.VEHID = C.VEHID "
                "LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID "
                "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
                "WHERE D.CONTRAID = ? AND D.FECHAPAGO IS NULL ORDER BY D.CONDETID"),
            {contrato->valor(0)});
        lectura.primera(QStringLiteral("SELECT CERRADO FROM VENTAS WHERE FECHAVEN = ?"), {dia});
        lectura.confirmar();
        leerAjustes(); // before the payment dialog: the VAT settings
        leerAjustes(); // after it: the prefix, the receipt's header and footer, the port

        auto t = c.iniciar();
        const auto venta = t.primera(
            QStringLiteral("SELECT VENTASID, CERRADO FROM VENTAS WHERE FECHAVEN = ?"), {dia});
        QVariant ventasId;
        if (venta) {
            ventasId = venta->valor(0);
            t.ejecutar(QStringLiteral("UPDATE VENTAS SET VALORAC = COALESCE(VALORAC, 0) + ?, "
                                      "DESAC = COALESCE(DESAC, 0) + ?, "
                                      "VALORSUBAC = COALESCE(VALORSUBAC, 0) + ?, "
                                      "VALORIVAAC = COALESCE(VALORIVAAC, 0) + ?, "
                                      "VALORADICIOAC = COALESCE(VALORADICIOAC, 0) + ? "
                                      "WHERE VENTASID = ? AND CERRADO <> 'S'"),
                       {119000.0, 0.0, 100000.0, 19000.0, 0.0, ventasId});
        } else {
            ventasId = t.primera(QStringLiteral("INSERT INTO VENTAS (NROCOMPRA, FECHAVEN, VALORAC, "
                                                "DESAC, CERRADO, VALORSUBAC, VALORIVAAC, "
                                                "VALORADICIOAC) VALUES (?, ?, ?, ?, 'N', ?, ?, ?) "
                                                "RETURNING VENTASID"),
                                 {QStringLiteral("ES20240315"), dia, 119000.0, 0.0, 100000.0,
                                  19000.0, 0.0})
                           ->valor(0);
        }
        const auto contador =
            t.primera(QStringLiteral("SELECT VARIOSID, CONTENIDO FROM VARIOS WHERE "
                                     "VARIAB = ? ORDER BY VARIOSID WITH LOCK"),
                      {QStringLiteral("GConFactVenFE")});
        const QString actual = contador->texto(1);
        const QString numero =
            QStringLiteral("%1").arg(actual.toLongLong() + 1, actual.size(), 10, QLatin1Char('0'));
        t.ejecutar(QStringLiteral("UPDATE VARIOS SET CONTENIDO = ? WHERE VARIOSID = ?"),
                   {numero, contador->valor(0)});
        t.primera(QStringLiteral("SELECT 1 FROM HISTOMOV WHERE CODPREFIJO = ? AND CONS = ?"),
                  {QStringLiteral("FE"), numero});
        t.primera(QStringLiteral("SELECT FIRST 1 1 FROM CONDET WHERE NUMFACT = ?"), {numero});
        const QVariant condetid = cuota->valor(0);
        t.ejecutar(QStringLiteral("UPDATE CONDET SET FECHAPAGO = ?, CAJEROID = ?, VALOR = ?, "
                                  "IVA = ?, SUBTOTAL = ?, TOTAL = ?, DESCU = ?, NUMFACT = ? "
                                  "WHERE CONDETID = ? AND CONTRAID = ? AND FECHAPAGO IS NULL"),
                   {dia, cajero->valor(0), 119000.0, 19000.0, 100000.0, 119000.0, 0.0, numero,
                    condetid, cuota->valor(1)});
        const auto h = t.primera(
            QStringLiteral("INSERT INTO HISTOMOV (VEHID, FECHAINI, HORAINI, FECHAFIN, HORAFIN, "
                           "VALOR, DESCU, TOTAL, VERIFI, VENTASID, CAJEROID, CAJEROSID, CONS, "
                           "SUBTOTAL, IVA, TOTADICIONAL, TIPO, CODPREFIJO, PORCIVA, FECHAPAGO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, 0, 'S', ?, ?, "
                           "?) RETURNING HMOVID"),
            {cuota->valor(6), cuota->valor(3), hora, cuota->valor(4), hora, 100000.0, 0.0, 119000.0,
             QStringLiteral("72864090080000-01"), ventasId, cajero->valor(0), numero, 100000.0,
             19000.0, QStringLiteral("FE"), 19.0, dia});
        t.ejecutar(QStringLiteral("INSERT INTO LOGAUDI (USUID, OPERACION, DOCUMENTO) VALUES "
                                  "(COALESCE((SELECT FIRST 1 USUID FROM USUARIOS WHERE VERIFI = ? "
                                  "ORDER BY USUID), 1), ?, ?)"),
                   {1, QString(),
                    QStringLiteral("Registrar Factura Nro. ") + numero +
                        QStringLiteral("Pago de Mensualidad Valor $119000")});
        t.primera(QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"), {h->valor(0)});
        t.confirmar();
    }
    recuento.informar(estado);
}
BENCHMARK(PagoMensualSqlDesnudo)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lote();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
