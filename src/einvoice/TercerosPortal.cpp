#include "einvoice/TercerosPortal.h"

#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/Portal.h"

namespace est {

std::vector<QString> TercerosPorSubir(TGlobalPar& global, const QString& desde,
                                      const QString& hasta) {
    std::vector<QString> cedulas;
    global.conexion().recorrer(
        QStringLiteral("SELECT CEDULA FROM TERCEROS WHERE COALESCE(STATUS, '') <> 'OK' AND "
                       "CEDULA BETWEEN ? AND ? ORDER BY CEDULA"),
        {desde, hasta}, [&](const db::Fila& f) {
            cedulas.push_back(f.texto(0));
            return true;
        });
    return cedulas;
}

bool SubirTercerosPortal(TGlobalPar& global, Portal& portal, const QString& desde,
                         const QString& hasta,
                         const std::function<void(const QString&, const QString&)>& alSubir) {
    if (!global.sesion().CajeroActual.isEmpty() && !portal.cajeroConPortal()) {
        global.avisos().advertencia(
            QStringLiteral("Debe parametrizar datos de Portal en el cajero"));
        return false;
    }
    for (const QString& cedula : TercerosPorSubir(global, desde, hasta)) {
        const QString respuesta = portal.jsonTercero(cedula);
        if (alSubir) {
            alSubir(cedula, respuesta);
        }
        if (respuesta.isEmpty()) {
            break; // the portal does not answer: one message, not one per customer
        }
    }
    return true;
}

} // namespace est
