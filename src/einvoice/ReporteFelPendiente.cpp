#include "einvoice/ReporteFelPendiente.h"

#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "report/Informe.h"

namespace est {

bool PrepararReporteFelPendiente(report::Informe& informe, TGlobalPar& global,
                                 const QString& carpetaPrograma, const RangoReporteFel& rango) {
    const QString archivo = report::ubicarPlantilla(carpetaPrograma, kPlantillaFelPendiente);
    if (archivo.isEmpty()) {
        global.avisos().error(QStringLiteral("No se encuentra el archivo ") +
                              kPlantillaFelPendiente);
        return false;
    }
    try {
        informe.cargarArchivo(archivo);
    } catch (const std::exception& e) {
        global.avisos().error(QString::fromUtf8(e.what()));
        return false;
    }
    informe.titulo(QStringLiteral("Facturacion Electronica Pendiente ") + kPlantillaFelPendiente);
    informe.datos(QStringLiteral("Datos"), DatosFelPendiente(global, rango));
    const QString empresa = global.ajustes().LeerVarios(Ajuste::Empresa);
    const QString nit = global.ajustes().LeerVarios(Ajuste::Nit);
    const QString fechaRango = lib::FechaLarga(rango.desde);
    informe.variables([=](const QString& nombre) -> QVariant {
        const QString n = nombre.toLower();
        if (n == QLatin1String("vnomemp")) {
            return empresa;
        }
        if (n == QLatin1String("vnitemp")) {
            return nit;
        }
        if (n == QLatin1String("vrango")) {
            return fechaRango;
        }
        if (n == QLatin1String("vclasifi")) {
            return QStringLiteral("Todos");
        }
        return {}; // vsucursal, vzona, vnomclasifi, vcodclasifi, vcodzona, vnomzona
    });
    informe.momento(global.reloj().ahora());
    return true;
}

} // namespace est
