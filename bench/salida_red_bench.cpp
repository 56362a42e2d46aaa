// An entry, an exit, a monthly payment and the command line's attachment with its cashier's
// sign-in (by password, and by an open shift), through the Firebird server on loopback: straight,
// and behind a proxy that adds 5 ms and 20 ms each way (a terminal on a slow network or a VPN), in
// one run. Each benchmark reports, per operation, the statements and transactions the operation
// asked of the server (counted by the connection, db::Conexion::recuento) and, behind a proxy, the
// round trips the proxy carried ("vueltas": counted on the wire, not inferred).
//
// Needs ESTACIONADERO_SERVIDOR_FB ("127.0.0.1:/var/lib/estacionadero-pruebas") and the login
// in ISC_USER / ISC_PASSWORD; the database is created there and dropped at the end.
#include "AvisosGrabados.h"
#include "BaseDePrueba.h"
#include "ProxyLatencia.h"
#include "RecuentoSentencias.h"
#include "ServidorDePrueba.h"
#include "cash/PagoMensualidad.h"
#include "cli/Comandos.h"
#include "cli/FirmaComando.h"
#include "core/acceso/Claves.h"
#include "core/acceso/TurnoCajero.h"
#include "core/comun/Reloj.h"
#include "core/esquema/CreacionBase.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "parking/Facturacion.h"
#include "parking/ImpresionFacturacion.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"
#include "parking/SalidaCups.h"
#include "parking/Tarifa.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {

using namespace std::chrono_literals;

const QDate kDia(2024, 3, 15);
constexpr int kVehiculos = 2000;
constexpr int kContratos = 60;
const QString kClaveCajero = QStringLiteral("CLAVE");

// One terminal: its own connection (straight or through its proxy), clock and installation
// folder (for the command line's attachment).
struct Terminal {
    QString nombre;
    std::unique_ptr<est::bench::ProxyLatencia> proxy; // null: straight to the server
    QString baseDatos;
    QTemporaryDir instalacion;
    est::pruebas::AvisosGrabados avisos;
    est::RelojFijo reloj{QDateTime(kDia, QTime(8, 0))};
    std::unique_ptr<est::TGlobalPar> global;
    std::unique_ptr<est::Facturacion> facturacion;
    est::SalidaCups salida{avisos, {}};
    std::unique_ptr<est::ImpresionFacturacion> impresion; // text receipts to a folder
    std::unique_ptr<est::Puertos> puertos;
    std::unique_ptr<est::ImpresionTexto> recibo;

    std::function<std::uint64_t()> vueltas() const {
        if (!proxy) {
            return {};
        }
        return [p = proxy.get()] { return p->vueltas(); };
    }
};

struct Red {
    QString baseDatos;                        // "host:ruta" of the server
    std::unique_ptr<est::db::Conexion> duena; // creates and drops the database
    QTemporaryDir carpeta;
    std::vector<std::unique_ptr<Terminal>> terminales;
    int siguiente = 0;
    int siguientePago = 0;

    QString placa() { return QStringLiteral("RB%1").arg(siguiente++ % kVehiculos); }
    Terminal& directo() { return *terminales.front(); }
};

Red* red = nullptr;

void sembrar(est::db::Conexion& c) {
    const std::pair<const char*, const char*> ajustes[] = {
        {"GEmpresa", "PARQUEADERO LA OCHENTA"},
        {"GPefijoFactVen", "FE"},
        {"GDiaOper", "15/03/2024"},
        {"GTiporegimen", "1"},
        {"GPorciva", "19"},
        {"GPrecInclIVA", "S"},
        {"GTIPOREPORTE", "1"},
        {"GImp", "1"},
        {"GPuertoImp", "/dev/null"},
    };
    for (const auto& [clave, valor] : ajustes) {
        c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) "
                                  "MATCHING (VARIAB)"),
                   {QLatin1String(clave), QLatin1String(valor)});
    }
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('01', 'CAJERO', "
                              "?)"),
               {est::claves::hash(kClaveCajero)});
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) VALUES "
                              "('AU', 'AUTOMOVIL', 2000, 'Horas')"));
    auto t = c.iniciar();
    for (int i = 0; i < kVehiculos; ++i) {
        t.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                                  "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) "
                                  "FROM MARCA) FROM RDB$DATABASE"),
                   {QStringLiteral("RB%1").arg(i)});
    }
    // Monthly contracts of 2024 ("C1".."C60" on "MB1".."MB60"), twelve instalments each.
    for (int i = 1; i <= kContratos; ++i) {
        t.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                                  "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) "
                                  "FROM MARCA) FROM RDB$DATABASE"),
                   {QStringLiteral("MB%1").arg(i)});
    }
    t.confirmar();
    for (int i = 1; i <= kContratos; ++i) {
        const auto id =
            c.primera(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, "
                                     "FECHAFIN) SELECT VEHID, ?, 100000, ?, ? FROM VEHICULO "
                                     "WHERE PLACA = ? RETURNING CONTRAID"),
                      {QStringLiteral("C%1").arg(i), QDate(2024, 1, 1), QDate(2024, 12, 31),
                       QStringLiteral("MB%1").arg(i)})
                ->valor(0)
                .toLongLong();
        est::GenerarMensualidades(c, id, QDate(2024, 1, 1), QDate(2024, 12, 31));
    }
}

void abrirTerminal(Terminal& t, const QString& carpeta) {
    t.global = std::make_unique<est::TGlobalPar>(
        est::db::Conexion::abrir(est::pruebas::loginDePrueba(t.baseDatos)), t.avisos, t.reloj);
    t.global->sesion().CajeroActual = QString::number(
        t.global->conexion()
            .primera(QStringLiteral("SELECT CAJEROID FROM CAJERO WHERE CODIGO = '01'"))
            ->valor(0)
            .toLongLong());
    t.global->CargarValoresTrabajo();
    t.facturacion = std::make_unique<est::Facturacion>(*t.global);
    t.impresion =
        std::make_unique<est::ImpresionFacturacion>(*t.global, t.salida, carpeta, carpeta);
    t.impresion->fijarSoloTexto(true);
    t.puertos = std::make_unique<est::Puertos>(t.global->ajustes());
    t.recibo = std::make_unique<est::ImpresionTexto>(*t.global, *t.puertos, carpeta);
    // The command line's installation: the database named in the installation file, the login
    // in the environment (ISC_USER / ISC_PASSWORD) as the test server's.
    QFile inf(t.instalacion.filePath(QStringLiteral("BDESTACIONADERO.inf")));
    if (inf.open(QIODevice::WriteOnly)) {
        inf.write("RUTABD=" + t.baseDatos.toLocal8Bit() + "\n");
    }
}

// "host[/puerto]:ruta" through a proxy: "127.0.0.1/<puerto del proxy>:ruta".
bool prepararRed(const QString& servidor) {
    const qsizetype dosPuntos = servidor.indexOf(QLatin1Char(':'));
    if (dosPuntos <= 0) {
        return false;
    }
    const QString host = servidor.left(dosPuntos);
    const QString ruta =
        servidor.mid(dosPuntos + 1) +
        QStringLiteral("/bench-red-%1.fdb").arg(QCoreApplication::applicationPid());
    const qsizetype barra = host.indexOf(QLatin1Char('/'));
    const auto puerto = static_cast<std::uint16_t>(barra < 0 ? 3050 : host.mid(barra + 1).toUInt());
    red->baseDatos = host + QLatin1Char(':') + ruta;
    red->duena =
        est::crearBaseDatos(est::pruebas::loginDePrueba(red->baseDatos), est::pruebas::kClaveAdmin);
    sembrar(*red->duena);
    for (const auto& [nombre, retardo] :
         {std::pair{"directo", 0ms}, std::pair{"proxy5ms", 5ms}, std::pair{"proxy20ms", 20ms}}) {
        auto t = std::make_unique<Terminal>();
        t->nombre = QString::fromLatin1(nombre);
        if (retardo == 0ms) {
            t->baseDatos = red->baseDatos;
        } else {
            t->proxy = std::make_unique<est::bench::ProxyLatencia>(puerto, retardo);
            t->baseDatos = QStringLiteral("127.0.0.1/%1:").arg(t->proxy->puerto()) + ruta;
        }
        abrirTerminal(*t, red->carpeta.path());
        red->terminales.push_back(std::move(t));
    }
    return true;
}

using est::bench::Medida;
using est::bench::Recuento;

// The entry as the billing window makes it: the plate looked up, the stay stored, the text
// ticket written (never sent to a printer), its settings read once.
void Entrada(benchmark::State& estado, Terminal* terminal) {
    auto& g = *terminal->global;
    Recuento recuento;
    for (auto _ : estado) {
        estado.PauseTiming();
        terminal->reloj.fijar(QDateTime(kDia, QTime(8, 0)));
        const QString placa = red->placa();
        estado.ResumeTiming();
        const Medida m(g.conexion(), recuento, terminal->vueltas());
        const auto operacion = g.ajustes().operacion(); // as the window and `entrada` do
        const auto r = terminal->facturacion->BuscarPlaca(placa);
        if (!r.vehiculo || r.estadia) {
            estado.SkipWithError("vehículo ya dentro");
            break;
        }
        const QString verifi = terminal->facturacion->RegistrarEntrada(r.vehiculo->vehid, false);
        terminal->impresion->imprimirTique(verifi, {});
    }
    recuento.informar(estado);
}

// The exit: the plate looked up, the stay priced, the invoice stored in its transaction and
// the text receipt written.
void Salida(benchmark::State& estado, Terminal* terminal) {
    auto& g = *terminal->global;
    auto& f = *terminal->facturacion;
    Recuento recuento;
    for (auto _ : estado) {
        estado.PauseTiming();
        const QString placa = red->placa();
        terminal->reloj.fijar(QDateTime(kDia, QTime(8, 0)));
        auto& d = *red->directo().facturacion;
        d.RegistrarEntrada(d.BuscarPlaca(placa).vehiculo->vehid, false);
        terminal->reloj.fijar(QDateTime(kDia, QTime(10, 5)));
        estado.ResumeTiming();

        const Medida m(g.conexion(), recuento, terminal->vueltas());
        const auto operacion = g.ajustes().operacion(); // as the window and `salida` do
        const auto r = f.BuscarPlaca(placa);
        est::DatosEstadia paraTarifa;
        est::DatosFactura datos;
        datos.estadia = f.PrepararSalida(*r.vehiculo, *r.estadia, &paraTarifa);
        const auto precio =
            est::Tarifa(g.conexion(), g.ajustes(), terminal->avisos).CalcularTarifa(paraTarifa);
        datos.cifras = precio.cifras;
        datos.liquidacion = precio.liquidacion;
        const auto factura = f.Facturar(datos);
        terminal->impresion->imprimirFactura(
            factura, est::ImpresionFacturacion::datosImpresos(datos, placa, false,
                                                              precio.textos.servicioAdicional));
    }
    recuento.informar(estado);
}

// A monthly payment as `pagar-mensualidad` makes it once its cashier is signed in: the checks
// and the instalment found, the payment stored, the text receipt written.
void PagoMensual(benchmark::State& estado, Terminal* terminal) {
    auto& g = *terminal->global;
    est::DestinoPago destino;
    destino.recibo = terminal->recibo.get();
    Recuento recuento;
    for (auto _ : estado) {
        const int i = red->siguientePago++ % kContratos + 1;
        const Medida m(g.conexion(), recuento, terminal->vueltas());
        est::PagoMensualidad pago(g);
        const auto cuota = pago.Preparar(QStringLiteral("01"), QStringLiteral("MB%1").arg(i),
                                         QStringLiteral("C%1").arg(i));
        if (!cuota || !pago.Pagar(*cuota, {est::Dinero::pesos(119000), {}, {}, false}, destino)) {
            estado.SkipWithError("pago rechazado");
            break;
        }
    }
    recuento.informar(estado);
}

// What every money command of the command line does before its own work, as one process does
// it: the attachment through the installation file, the cashier's sign-in, the working values
// and the operating-day and prefix checks; and the detachment at the end. With `turno` the
// cashier signs in by an open shift (no password hash), else with the password.
void firmaCli(benchmark::State& estado, Terminal* terminal, bool turno) {
    Recuento recuento;
    const auto vueltas = terminal->vueltas();
    QString texto;
    QTextStream salida(&texto);
    qunsetenv("ESTACIONADERO_CLAVE");
    est::cli::FirmaPedida firma;
    firma.cajero = QStringLiteral("01");
    if (!turno) {
        firma.clave = kClaveCajero;
    } else {
        est::cli::Contexto contexto(terminal->instalacion.path(), terminal->avisos, terminal->reloj,
                                    salida);
        est::TGlobalPar* g = contexto.global();
        if (!g || !est::cli::firmarComando(contexto, *g, {firma.cajero, kClaveCajero, false}) ||
            !est::TurnoCajero(*g, contexto.instalacion().carpeta(),
                              contexto.instalacion().datos().cadenaBase())
                 .abrir(*firma.cajero)) {
            estado.SkipWithError("sin turno");
            return;
        }
    }
    for (auto _ : estado) {
        const std::uint64_t antes = vueltas ? vueltas() : 0;
        {
            est::cli::Contexto contexto(terminal->instalacion.path(), terminal->avisos,
                                        terminal->reloj, salida);
            est::TGlobalPar* g = contexto.global();
            if (!g) {
                estado.SkipWithError("sin base");
                break;
            }
            const auto operacion = g->ajustes().operacion(); // as `entrada` and `salida` do
            if (!est::cli::firmarComando(contexto, *g, firma)) {
                estado.SkipWithError("sin firma");
                break;
            }
            g->CargarValoresTrabajo();
            g->VerificarDiaOperativo();
            g->ajustes().LeerVarios(est::Ajuste::PrefijoFactura);
            recuento.sentencias += static_cast<double>(g->conexion().recuento().sentencias);
            recuento.transacciones += static_cast<double>(g->conexion().recuento().transacciones);
        }
        if (vueltas) {
            recuento.conVueltas = true;
            recuento.vueltas += static_cast<double>(vueltas() - antes);
        }
    }
    recuento.informar(estado);
}

void FirmaCli(benchmark::State& estado, Terminal* terminal) {
    firmaCli(estado, terminal, false);
}

void TurnoCli(benchmark::State& estado, Terminal* terminal) {
    firmaCli(estado, terminal, true);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString servidor = qEnvironmentVariable("ESTACIONADERO_SERVIDOR_FB");
    Red r;
    red = &r;
    try {
        if (servidor.isEmpty() || !prepararRed(servidor)) {
            std::cerr << "sin servidor Firebird (ESTACIONADERO_SERVIDOR_FB)" << std::endl;
            return 0;
        }
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    // Fewer iterations behind the proxies: each costs seconds there.
    using Operacion = void (*)(benchmark::State&, Terminal*);
    for (const auto& [nombre, operacion] : {std::pair<const char*, Operacion>{"Entrada", Entrada},
                                            {"Salida", Salida},
                                            {"PagoMensual", PagoMensual},
                                            {"FirmaCli", FirmaCli},
                                            {"TurnoCli", TurnoCli}}) {
        for (const auto& t : r.terminales) {
            const int iteraciones = !t->proxy                                ? 50
                                    : t->nombre == QLatin1String("proxy5ms") ? 20
                                                                             : 8;
            benchmark::RegisterBenchmark(
                (std::string(nombre) + '/' + t->nombre.toStdString()).c_str(), operacion, t.get())
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iteraciones);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& t : r.terminales) {
        t->recibo.reset();
        t->puertos.reset();
        t->impresion.reset();
        t->facturacion.reset();
        t->global.reset();
        t->proxy.reset();
    }
    try {
        r.duena->eliminarBase();
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
    }
    return 0;
}
