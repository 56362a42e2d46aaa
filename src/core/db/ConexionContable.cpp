#include "core/db/ConexionContable.h"

#include "core/arranque/Arranque.h"

namespace est {

QString ConexionContable::cadena(const QString& servidor, const QString& ruta) {
    const QString s = servidor.trimmed();
    return s.isEmpty() ? ruta.trimmed() : s + QLatin1Char(':') + ruta.trimmed();
}

bool ConexionContable::abrir(const QString& baseDatos, Avisos& avisos) {
    cerrar();
    conexion_ = conectarCadena(login_(baseDatos), avisos);
    return abierta();
}

QString ConexionContable::LeerVariosContable(const QString& nombre) {
    // The suite's VARIOS is only known to have VARIAB and CONTENIDO: no key to order by.
    const auto fila =
        conexion_->primera(QStringLiteral("SELECT FIRST 1 CONTENIDO FROM VARIOS WHERE VARIAB = ?"),
                           {nombre.toUpper()});
    return fila ? fila->texto(0) : QString();
}

} // namespace est
