// One entry and one exit through the Firebird server on loopback, straight and behind a proxy
// that adds 5 ms each way (a terminal on a slow network), in one run. Each benchmark reports
// the statements and transactions the operation asked of the server, counted by the
// connection (db::Conexion::recuento), per operation.
//
// Needs ESTACIONADERO_SERVIDOR_FB ("127.0.0.1:/var/lib/estacionadero-pruebas") and the login
// in ISC_USER / ISC_PASSWORD; the database is created there and dropped at the end.
#include "AvisosGrabados.h"
#include "BaseDePrueba.h"
#include "ProxyLatencia.h"
#include "RecuentoSentencias.h"
#include "ServidorDePrueba.h"
#include "core/comun/Reloj.h"
#include "core/esquema/CreacionBase.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/Facturacion.h"
#include "parking/ImpresionFacturacion.h"
#include "parking/SalidaCups.h"
#include "parking/Tarifa.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {

using namespace std::chrono_literals;

const QDate kDia(2024, 3, 15);
constexpr int kVehiculos = 2000;

// One terminal: its own connection (straight or through the proxy) and clock.
struct Terminal {
    est::pruebas::AvisosGrabados avisos;
    est::RelojFijo reloj{QDateTime(kDia, QTime(8, 0))};
    std::unique_ptr<est::TGlobalPar> global;
    std::unique_ptr<est::Facturacion> facturacion;
    est::SalidaCups salida;
    std::unique_ptr<est::ImpresionFacturacion> impresion; // text receipts to a folder
};

struct Red {
    QString baseDatos;                        // "host:ruta" of the server
    std::unique_ptr<est::db::Conexion> duena; // creates and drops the database
    std::unique_ptr<est::bench::ProxyLatencia> proxy;
    QTemporaryDir carpeta;
    Terminal directo;
    Terminal lejano;
    int siguiente = 0;

    QString placa() { return QStringLiteral("RB%1").arg(siguiente++ % kVehiculos); }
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
    };
    for (const auto& [clave, valor] : ajustes) {
        c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) "
                                  "MATCHING (VARIAB)"),
                   {QLatin1String(clave), QLatin1String(valor)});
    }
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'CAJERO')"));
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) VALUES "
                              "('AU', 'AUTOMOVIL', 2000, 'Horas')"));
    auto t = c.iniciar();
    for (int i = 0; i < kVehiculos; ++i) {
        t.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                                  "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) "
                                  "FROM MARCA) FROM RDB$DATABASE"),
                   {QStringLiteral("RB%1").arg(i)});
    }
    t.confirmar();
}

void abrirTerminal(Terminal& t, const QString& baseDatos, const QString& carpeta) {
    t.global = std::make_unique<est::TGlobalPar>(
        est::db::Conexion::abrir(est::pruebas::loginDePrueba(baseDatos)), t.avisos, t.reloj);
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
}

// "host[/puerto]:ruta" through the proxy: "127.0.0.1/<puerto del proxy>:ruta".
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
    red->proxy = std::make_unique<est::bench::ProxyLatencia>(puerto, 5ms);
    abrirTerminal(red->directo, red->baseDatos, red->carpeta.path());
    abrirTerminal(red->lejano, QStringLiteral("127.0.0.1/%1:").arg(red->proxy->puerto()) + ruta,
                  red->carpeta.path());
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
        const Medida m(g.conexion(), recuento);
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
        auto& d = *red->directo.facturacion;
        d.RegistrarEntrada(d.BuscarPlaca(placa).vehiculo->vehid, false);
        terminal->reloj.fijar(QDateTime(kDia, QTime(10, 5)));
        estado.ResumeTiming();

        const Medida m(g.conexion(), recuento);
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
    // Fewer iterations behind the proxy: each costs seconds there.
    using Operacion = void (*)(benchmark::State&, Terminal*);
    for (const auto& [nombre, operacion] :
         {std::pair<const char*, Operacion>{"Entrada", Entrada}, {"Salida", Salida}}) {
        benchmark::RegisterBenchmark((std::string(nombre) + "/directo").c_str(), operacion,
                                     &r.directo)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(100);
        benchmark::RegisterBenchmark((std::string(nombre) + "/proxy5ms").c_str(), operacion,
                                     &r.lejano)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (Terminal* t : {&r.directo, &r.lejano}) {
        t->impresion.reset();
        t->facturacion.reset();
        t->global.reset();
    }
    r.proxy.reset();
    try {
        r.duena->eliminarBase();
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
    }
    return 0;
}
