#include "cli/Comandos.h"

#include "parking/SalidaCups.h"
#include "parking/TarifasVigentes.h"
#include "report/Pintor.h"

#include <QCoreApplication>

namespace est::cli {

namespace {

// reporte tarifas [--pdf RUTA]: the tariff notice, as a PDF file or on the default printer.
int reporteTarifas(Contexto& c, QStringList args) {
    const auto pdf = tomarOpcion(args, QStringLiteral("--pdf"));
    if (!args.isEmpty()) {
        c.avisos().error(QStringLiteral("Uso: estacionadero-cli reporte tarifas [--pdf RUTA]"));
        return 2;
    }
    TGlobalPar* g = c.global();
    if (!g) {
        return 1;
    }
    TarifasVigentes aviso(*g, QCoreApplication::applicationDirPath());
    const auto documento = aviso.preparar();
    if (!documento) {
        return 1;
    }
    if (pdf) {
        if (!report::exportarPdf(*documento, *pdf)) {
            c.avisos().error(QStringLiteral("No se pudo escribir ") + *pdf);
            return 1;
        }
        return 0;
    }
    return SalidaCups(*g).imprimir(*documento, false) ? 0 : 1;
}

} // namespace

void registrarComandosTarifasVigentes() {
    registrarReporte(QStringLiteral("tarifas"), QStringLiteral("[--pdf RUTA]"), reporteTarifas);
}

} // namespace est::cli
