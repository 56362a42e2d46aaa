// One electronic invoice without the service's own time: building its document, and making
// its PDF with the QR code and reading it back as base64 (what the sending adds to it).
#include "AvisosMudos.h"
#include "core/comun/Reloj.h"
#include "core/esquema/CreacionBase.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/TGlobalFEL.h"
#include "report/SalidaInforme.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using est::bench::AvisosMudos;

class SalidaMuda final : public est::report::SalidaInforme {
public:
    void vistaPrevia(const est::report::Documento&) override {}
    bool imprimir(const est::report::Documento&, bool) override { return false; }
};

// A database with one stay invoice of two lines (id 900) for the walk-in customer.
struct Instalacion {
    Instalacion() {
        est::db::ParametrosConexion p;
        p.baseDatos = dir.filePath(QStringLiteral("fel.fdb"));
        auto c = est::crearBaseDatos(p, QStringLiteral("CLAVE"));
        const QDateTime dia(QDate(2024, 3, 15), QTime(0, 0));
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE) VALUES "
                                   "(900, 'C1', 'CAJERO UNO')"));
        c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (TIPVEHID, CODTIPO, DESCRIP, TARIFA) "
                                   "VALUES (900, 'AU', 'AUTOMOVIL', 3000)"));
        c->ejecutar(QStringLiteral("INSERT INTO MARCA (MARCAID, CODMARCA, DESCRIP) VALUES "
                                   "(900, 'MZ', 'MAZDA')"));
        const auto ter = c->primera(QStringLiteral("SELECT TERID FROM TERCEROS"));
        c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (VEHID, PLACA, TIPVEHID, MARCAID, "
                                   "TERID) VALUES (900, 'ABC123', 900, 900, ?)"),
                    {ter->entero(QStringLiteral("TERID"))});
        c->ejecutar(
            QStringLiteral("INSERT INTO VENTAS (VENTASID, FECHAVEN, CERRADO) VALUES (900, ?, 'N')"),
            {dia});
        c->ejecutar(
            QStringLiteral(
                "INSERT INTO HISTOMOV (HMOVID, VEHID, FECHAINI, HORAINI, FECHAFIN, "
                "HORAFIN, VERIFI, CAJEROID, VENTASID, CONS, SUBTOTAL, IVA, TOTAL, "
                "CODPREFIJO, PORCIVA, HORAS, SUBTOTALART, IVAART, SUBTOTALADI, IVAADI, "
                "SUBTOTALREC, IVAREC, DESCU) VALUES (900, 900, ?, '14:05', ?, '17:40', 'V1', "
                "900, 900, '120', 12605.04, 2394.96, 15000, 'FE', 19, 4, 2521.01, 478.99, "
                "2521.01, 478.99, 0, 0, 0)"),
            {dia, dia});
        global = std::make_unique<est::TGlobalPar>(std::move(c), avisos, reloj);
        global->ajustes().GrabarVarios(est::Ajuste::Nit, QStringLiteral("800111222"));
        global->ajustes().GrabarVarios(est::Ajuste::ManejaFel, QStringLiteral("S"));
        global->ajustes().GrabarVarios(est::Ajuste::CarpetaFel,
                                       dir.filePath(QStringLiteral("fel")));
        fel = std::make_unique<est::TGlobalFEL>(*global, salida,
                                                QCoreApplication::applicationDirPath(), dir.path());
        global->sesion().RutaTemporal = fel->configuracion().carpeta;
        QDir().mkpath(global->sesion().RutaTemporal);
    }
    QTemporaryDir dir;
    AvisosMudos avisos;
    est::RelojSistema reloj;
    SalidaMuda salida;
    std::unique_ptr<est::TGlobalPar> global;
    std::unique_ptr<est::TGlobalFEL> fel;
};

void DocumentoYPdfDeUnaFactura(benchmark::State& estado) {
    Instalacion i;
    for (auto _ : estado) {
        const auto documento = i.fel->DocumentoFel(900, QStringLiteral("2024-03-15T17:40:05"));
        const QString pdf =
            i.fel->CreaPDF(900, QStringLiteral("120"), QStringLiteral("2024-03-15T17:40:05"),
                           QStringLiteral("c0ffee"), QStringLiteral("FE"), QStringLiteral("1"));
        if (!documento || pdf.isEmpty()) {
            estado.SkipWithError("no se produjo la factura");
            break;
        }
        benchmark::DoNotOptimize(pdf.size());
    }
}
BENCHMARK(DocumentoYPdfDeUnaFactura)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
