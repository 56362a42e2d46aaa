#include "einvoice/ConfiguracionFel.h"

#include "core/ajustes/Ajustes.h"

#include <QDir>

namespace est {

ConfiguracionFel ConfiguracionFel::leer(Ajustes& ajustes, const QString& carpetaTrabajo) {
    const auto operacion = ajustes.operacion();
    ConfiguracionFel c;
    c.direccionServicio = ajustes.LeerVarios(Ajuste::DireccionFel).trimmed();
    // Empty: the table's default wait; out of range: the default, in the log.
    c.segundosEspera = ajustes.get(Ajuste::EsperaFel);
    c.archivoCA = ajustes.LeerVarios(Ajuste::CertificadoFel).trimmed();
    c.carpeta = ajustes.LeerVarios(Ajuste::CarpetaFel).trimmed();
    if (c.carpeta.isEmpty()) {
        c.carpeta = QDir(carpetaTrabajo).filePath(QStringLiteral("tempo"));
    }
    if (!c.carpeta.endsWith(QLatin1Char('/'))) {
        c.carpeta += QLatin1Char('/');
    }
    c.catalogoDian = ajustes.LeerVarios(Ajuste::CatalogoDian).trimmed();
    if (c.catalogoDian.isEmpty()) {
        c.catalogoDian = kCatalogoDianPublico;
    }
    if (!c.catalogoDian.endsWith(QLatin1Char('/'))) {
        c.catalogoDian += QLatin1Char('/');
    }
    return c;
}

} // namespace est
