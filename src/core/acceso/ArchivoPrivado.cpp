/*
 * Opens a file for writing with mode 0600, narrowing an existing file's permissions; if narrowing
 * fails, it closes the file and reports failure.
 */
#include "core/acceso/ArchivoPrivado.h"

namespace est {

bool abrirPrivado(QFile& archivo, QIODevice::OpenMode modo) {
    const QFile::Permissions soloDueno = QFile::ReadOwner | QFile::WriteOwner;
    if (!archivo.open(modo | QIODevice::WriteOnly, soloDueno)) {
        return false;
    }
    if (archivo.permissions() != soloDueno && !archivo.setPermissions(soloDueno)) {
        archivo.close();
        return false;
    }
    return true;
}

} // namespace est
