// "reporte fel-pendiente": the report of pending electronic invoices, as PDF or printed.
#include "cli/Comandos.h"

#include "core/comun/Lib.h"
#include "einvoice/ReporteFelPendiente.h"
#include "parking/SalidaCups.h"
#include "report/Informe.h"

#include <QCoreApplication>

namespace est::cli {

namespace {

const QString kUso = QStringLiteral(
    "fel-pendiente --desde dd/mm/aaaa --hasta dd/mm/aaaa [--prefijo-desde P] [--prefijo-hasta P] "
    "[--numero-desde N] [--numero-hasta N] [--pdf RUTA]");

int felPendiente(Contexto& c, QStringList args) {
    RangoReporteFel r;
    r.desde = lib::LeerFechaCorta(tomarOpcion(args, QStringLiteral("--desde")).value_or(QString()));
    r.hasta = lib::LeerFechaCorta(tomarOpcion(args, QStringLiteral("--hasta")).value_or(QString()));
    r.prefijoInicial = tomarOpcion(args, QStringLiteral("--prefijo-desde")).value_or(QString());
    r.prefijoFinal =
        tomarOpcion(args, QStringLiteral("--prefijo-hasta")).value_or(QStringLiteral("ZZ"));
    r.numeroInicial = tomarOpcion(args, QStringLiteral("--numero-desde")).value_or(QString());
    r.numeroFinal =
        tomarOpcion(args, QStringLiteral("--numero-hasta")).value_or(QStringLiteral("ZZ"));
    const auto pdf = tomarOpcion(args, QStringLiteral("--pdf"));
    if (!r.desde.isValid() || !r.hasta.isValid() || !args.isEmpty()) {
        c.avisos().error(QStringLiteral("Uso: estacionadero-cli reporte ") + kUso);
        return 2;
    }
    TGlobalPar* g = c.global();
    if (!g) {
        return 1;
    }
    report::Informe informe;
    if (!PrepararReporteFelPendiente(informe, *g, QCoreApplication::applicationDirPath(), r)) {
        return 1;
    }
    if (pdf) {
        if (!informe.exportarPdf(*pdf)) {
            c.avisos().error(QStringLiteral("No se pudo escribir ") + *pdf);
            return 1;
        }
        return 0;
    }
    return SalidaCups(*g).imprimir(informe.preparar(), false) ? 0 : 1;
}

} // namespace

void registrarComandosReporteFel() {
    registrarReporte(QStringLiteral("fel-pendiente"), kUso.mid(kUso.indexOf(QLatin1Char(' ')) + 1),
                     felPendiente);
}

} // namespace est::cli
