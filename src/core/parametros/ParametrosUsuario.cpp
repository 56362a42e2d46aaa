#include "core/parametros/ParametrosUsuario.h"

#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"

#include <QDir>
#include <QFileInfo>

namespace est {

QString ParametrosUsuario::rutaActual() const {
    return global_.sesion().RutaTemporal;
}

bool ParametrosUsuario::Aceptar(const QString& texto) {
    // File names are appended to the folder, so it always ends with the separator.
    QString carpeta = texto.trimmed();
    if (!carpeta.endsWith(QLatin1Char('/')) && !carpeta.endsWith(QLatin1Char('\\'))) {
        carpeta += QDir::separator();
    }
    if (!QFileInfo(carpeta).isDir()) {
        global_.avisos().error(QStringLiteral("Directorio de Archivos de Usuario No Existe!!!"));
        return false;
    }
    global_.ajustes().GrabarVarios(Ajuste::RutaCajero, global_.sesion().CajeroActual, carpeta);
    global_.sesion().RutaTemporal = carpeta;
    return true;
}

} // namespace est
