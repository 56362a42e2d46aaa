// The unattended sending of 1,000 pending invoices against the fake invoicing service on
// loopback (HTTPS, answering at once): the time the program spends on each invoice (its
// document, the PDF with the QR, the requests and the bookkeeping on the row), as the median
// and the 90th percentile of the wall time, and the median of the process's CPU time (which
// leaves out the waits for the disk's forced writes and the other processes of the machine).
#include "AvisosMudos.h"
#include "FacturaDePrueba.h"
#include "FelQueAcepta.h"
#include "ServicioFelFalso.h"
#include "core/comun/Reloj.h"
#include "core/esquema/CreacionBase.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/EnvioPendientes.h"
#include "einvoice/TGlobalFEL.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using est::bench::AvisosMudos;

constexpr int kFacturas = 1000;

// CPU time of the whole process (the program and the fake's thread), in milliseconds: the
// program's own time, without the waits for the disk and the network.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void EnviarPendientesMil(benchmark::State& estado) {
    for (auto _ : estado) {
        estado.PauseTiming();
        QTemporaryDir dir;
        QString certificado, llave;
        if (!est::pruebas::crearCertificado(dir.path(), &certificado, &llave)) {
            estado.SkipWithError("sin openssl");
            return;
        }
        est::pruebas::ServicioFelFalso servicio(certificado, llave);
        est::pruebas::FelQueAcepta dian(servicio);
        est::db::ParametrosConexion p;
        p.baseDatos = dir.filePath(QStringLiteral("pendientes.fdb"));
        auto c = est::crearBaseDatos(p, QStringLiteral("CLAVE"));
        est::pruebas::sembrarCliente(*c);
        for (int i = 0; i < kFacturas; ++i) {
            est::pruebas::Factura f;
            f.id = i + 1;
            f.cons = QString::number(1000 + i);
            est::pruebas::sembrarFactura(*c, f);
        }
        AvisosMudos avisos;
        est::RelojSistema reloj;
        est::pruebas::SalidaNula salida;
        est::TGlobalPar global(std::move(c), avisos, reloj);
        using est::Ajuste;
        for (const auto& [ajuste, valor] :
             std::initializer_list<std::pair<const est::AjusteDe<QString>*, QString>>{
                 {&Ajuste::Nit, QStringLiteral("800111222")},
                 {&Ajuste::PrefijoFactura, QStringLiteral("FE")},
                 {&Ajuste::CarpetaFel, dir.filePath(QStringLiteral("fel"))},
                 {&Ajuste::DireccionFel, servicio.direccion()},
                 {&Ajuste::CertificadoFel, certificado}}) {
            global.ajustes().GrabarVarios(*ajuste, valor);
        }
        global.ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
        est::TGlobalFEL fel(global, salida, QCoreApplication::applicationDirPath(), dir.path());
        std::vector<double> milisegundos, cpu;
        QElapsedTimer reloj1;
        double cpuAntes = cpuMs();
        estado.ResumeTiming();
        reloj1.start();
        const auto resultados = est::EnviarPendientes(
            global, fel, std::nullopt, std::nullopt, {}, [&](const est::EnvioPendiente&) {
                milisegundos.push_back(double(reloj1.nsecsElapsed()) / 1e6);
                reloj1.restart();
                const double ahora = cpuMs();
                cpu.push_back(ahora - cpuAntes);
                cpuAntes = ahora;
            });
        estado.PauseTiming();
        const auto enviadas =
            std::count_if(resultados.begin(), resultados.end(), [](const est::EnvioPendiente& e) {
                return e.resultado == est::EnvioPendiente::Resultado::Enviada;
            });
        if (enviadas != kFacturas) {
            estado.SkipWithError("no se enviaron todas las facturas");
            return;
        }
        std::sort(milisegundos.begin(), milisegundos.end());
        std::sort(cpu.begin(), cpu.end());
        estado.counters["cpu_mediana_ms"] = cpu[cpu.size() / 2];
        estado.counters["facturas"] = double(enviadas);
        estado.counters["mediana_ms"] = milisegundos[milisegundos.size() / 2];
        estado.counters["p90_ms"] = milisegundos[milisegundos.size() * 9 / 10];
        estado.ResumeTiming();
    }
}
BENCHMARK(EnviarPendientesMil)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
