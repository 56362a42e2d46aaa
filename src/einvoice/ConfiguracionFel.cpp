#include "ConfiguracionFel.h"

#include "LimitesVarios.h"
#include "Varios.h"

#include <QDir>

namespace est {

ConfiguracionFel ConfiguracionFel::leer(const Varios& varios, const QString& carpetaTrabajo) {
    ConfiguracionFel c;
    c.direccionServicio = varios.LeerVarios(QStringLiteral("GURLFEL")).trimmed();
    bool ok = false;
    const int segundos =
        limites::valorUtil(QStringLiteral("GTIEMPOFEL"),
                           varios.LeerVarios(QStringLiteral("GTIEMPOFEL")), nullptr)
            .trimmed()
            .toInt(&ok);
    if (ok && segundos > 0) {
        c.segundosEspera = segundos;
    }
    c.archivoCA = varios.LeerVarios(QStringLiteral("GCAFEL")).trimmed();
    c.carpeta = varios.LeerVarios(QStringLiteral("GRUTAFEL")).trimmed();
    if (c.carpeta.isEmpty()) {
        c.carpeta = QDir(carpetaTrabajo).filePath(QStringLiteral("tempo"));
    }
    if (!c.carpeta.endsWith(QLatin1Char('/'))) {
        c.carpeta += QLatin1Char('/');
    }
    c.catalogoDian = varios.LeerVarios(QStringLiteral("GURLDIAN")).trimmed();
    if (c.catalogoDian.isEmpty()) {
        c.catalogoDian = kCatalogoDianPublico;
    }
    if (!c.catalogoDian.endsWith(QLatin1Char('/'))) {
        c.catalogoDian += QLatin1Char('/');
    }
    return c;
}

} // namespace est
