#include "parking/EnvioElectronico.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/parametros/RequisitosFel.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/Facturacion.h"

namespace est {

void ReportarVentaAlPortal(TGlobalPar& g, FacturaElectronica& fel, long long hmovid) {
    if (g.sesion().CajeroActual.isEmpty()) {
        return;
    }
    const auto cajero =
        g.conexion().primera(QStringLiteral("SELECT EMPRESAPORTAL FROM CAJERO WHERE CAJEROID = ?"),
                             {g.sesion().CajeroActual.toLongLong()});
    if (cajero && !cajero->texto(0).isEmpty()) {
        fel.jsonVentas(hmovid);
    }
}

namespace {

void reportarAlPortal(TGlobalPar& g, FacturaElectronica& fel, const FacturaRegistrada& f) {
    if (f.conValor) {
        ReportarVentaAlPortal(g, fel, f.hmovid);
    }
}

// The invoice's message after a failed document: the text the pending report has always shown,
// then the cause, so that whoever reads the report knows what to mend. MENSAJEFE holds 2,000.
void anotarFalla(TGlobalPar& g, long long hmovid, const QString& causa) {
    const QString mensaje =
        QStringLiteral("Inconsistencias al Crear el PDF, Revisar Reporte de Venta: ") + causa;
    g.conexion().ejecutar(
        QStringLiteral("UPDATE HISTOMOV SET CUFE = NULL, MENSAJEFE = ? WHERE HMOVID = ?"),
        {mensaje.left(2000), hmovid});
}

} // namespace

bool EnviarFacturaElectronica(TGlobalPar& g, FacturaElectronica& fel, long long hmovid) {
    try {
        fel.GenerarJsonFEL(hmovid);
    } catch (...) {
        // Whatever failed, the invoice stays pending with the cause. A lost connection fails the
        // update as well and reaches the error boundary from there.
        anotarFalla(g, hmovid,
                    bitacora::excepcion(QStringLiteral("Factura electrónica %1").arg(hmovid),
                                        bitacora::Nivel::Error));
    }
    const auto fila = g.conexion().primera(
        QStringLiteral("SELECT CUFE FROM HISTOMOV WHERE HMOVID = ?"), {hmovid});
    if (fila && !fila->texto(0).isEmpty()) {
        return true;
    }
    g.avisos().advertencia(QStringLiteral("No se Pudo Enviar Facturación Electrónica,\r\nPor "
                                          "Favor Verificar Reporte Facturación Pendiente por "
                                          "Enviar!!!"));
    return false;
}

void EnviarDespuesDeFacturar(TGlobalPar& g, FacturaElectronica& fel, const FacturaRegistrada& f) {
    if (f.prefijo == QLatin1String("00")) {
        return;
    }
    const bool enviar =
        g.ajustes().get(Ajuste::ManejaFel) && g.ajustes().get(Ajuste::EnviaFelAlFacturar);
    if (!enviar) {
        reportarAlPortal(g, fel, f);
        return;
    }
    if (!f.conValor) {
        return; // without a row of value there is nothing to send, never a whole batch
    }
    if (const auto falta = faltaParaFacturaElectronica(g.ajustes())) {
        // One message that says what to set, instead of the connection failure of each request.
        g.avisos().advertencia(QStringLiteral("No se envió la factura electrónica ") + f.prefijo +
                               f.numero + QStringLiteral(": queda pendiente por enviar.\n") +
                               *falta);
        return;
    }
    if (EnviarFacturaElectronica(g, fel, f.hmovid)) {
        reportarAlPortal(g, fel, f);
    }
}

} // namespace est
