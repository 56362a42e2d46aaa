#include "einvoice/AccionesHistorico.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/TGlobalFEL.h"

namespace est {

bool EnviarFELHistorico(TGlobalPar& global, TGlobalFEL& fel, long long hmovid) {
    fel.EnLote = QStringLiteral("S");
    fel.MostrarResultado = QStringLiteral("S");
    const bool enviada = fel.GenerarJsonFEL(hmovid);
    if (enviada) {
        try {
            ReportarVentaAlPortal(global, fel, hmovid);
        } catch (...) {
            // the invoice is sent; the portal report is retried from the history
            bitacora::excepcion(QStringLiteral("Venta %1 al portal").arg(hmovid));
        }
    }
    fel.MostrarResultado = QStringLiteral("N");
    fel.EnLote.clear();
    return enviada;
}

void CargarFacturaPortalHistorico(TGlobalPar& global, TGlobalFEL& fel, long long hmovid) {
    try {
        const auto f = global.conexion().primera(
            QStringLiteral("SELECT CUFE FROM HISTOMOV WHERE HMOVID = ?"), {hmovid});
        if (f && !f->texto(0).isEmpty()) {
            ReportarVentaAlPortal(global, fel, hmovid);
        }
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global.avisos(), e);
    }
}

void ActualizarCUFEHistorico(TGlobalPar& global, TGlobalFEL& fel, long long hmovid) {
    try {
        // An empty list has no invoice to refresh: never every invoice at once.
        const QString resultado =
            hmovid > 0 ? fel.ActualizaFELKRVVP(QString::number(hmovid))
                       : QStringLiteral("No se Encontraron Documentos a Actualizar!!!");
        if (resultado.isEmpty()) {
            return; // the refresh told the operator why
        }
        global.avisos().informacion(resultado == QLatin1String("EXITOSA")
                                        ? QStringLiteral("Actualización de Factura Electronica "
                                                         "Exitosa.")
                                        : resultado);
    } catch (...) {
        global.avisos().error(QStringLiteral("Inconsistencia al Actualizar CUFE: ") +
                              bitacora::excepcion(QStringLiteral("Actualizar CUFE")));
    }
}

} // namespace est
