#include "core/arranque/UbicacionInstalacion.h"

#include "core/acceso/SecretoPortal.h"
#include "core/arranque/Instalacion.h"
#include "core/comun/Avisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace est {

namespace {

// An XDG base folder: the variable when it holds an absolute path, else the home's default.
QString carpetaXdg(const char* variable, const QString& predeterminada) {
    const QString valor = qEnvironmentVariable(variable);
    if (!valor.isEmpty() && QDir::isAbsolutePath(valor)) {
        return valor;
    }
    return QDir::home().filePath(predeterminada);
}

bool tieneInstalacion(const QString& carpeta) {
    const QDir dir(carpeta);
    return QFileInfo(dir.filePath(Instalacion::kArchivo)).isFile() ||
           QFileInfo(dir.filePath(Instalacion::kPlantilla)).isFile();
}

QString absoluta(const QString& carpeta) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(carpeta));
}

// Moves a file, refusing to cross file systems or to replace an existing file: a copy that
// stops half-way must never leave the lot with a torn database.
bool mover(const QString& origen, const QString& destino) {
    if (QFileInfo::exists(destino)) {
        return false;
    }
    return std::rename(QFile::encodeName(origen).constData(),
                       QFile::encodeName(destino).constData()) == 0;
}

} // namespace

QString UbicacionInstalacion::carpetaUsuario() {
    return QDir(carpetaXdg("XDG_CONFIG_HOME", QStringLiteral(".config")))
        .filePath(QStringLiteral("estacionadero"));
}

QString UbicacionInstalacion::carpetaDatosUsuario() {
    return QDir(carpetaXdg("XDG_DATA_HOME", QStringLiteral(".local/share")))
        .filePath(QStringLiteral("estacionadero"));
}

UbicacionInstalacion UbicacionInstalacion::buscar(const QString& opcion,
                                                  const QString& carpetaTrabajo) {
    UbicacionInstalacion u;
    const QString variable = qEnvironmentVariable(kVariable.toUtf8().constData());
    // A folder named explicitly is used as given: a new installation may be made there.
    for (const QString& nombrada : {opcion, variable}) {
        if (!nombrada.isEmpty()) {
            u.carpeta = absoluta(nombrada);
            u.carpetaDatos = QDir(u.carpeta).filePath(QStringLiteral("datos"));
            u.encontrada = tieneInstalacion(u.carpeta);
            u.buscadas = {u.carpeta};
            return u;
        }
    }
    const QStringList candidatas = {absoluta(carpetaTrabajo), carpetaUsuario(), kCarpetaSistema};
    for (const QString& carpeta : candidatas) {
        u.buscadas << carpeta;
        if (tieneInstalacion(carpeta)) {
            u.carpeta = carpeta;
            u.carpetaDatos = carpeta == kCarpetaSistema
                                 ? QStringLiteral("/var/lib/estacionadero")
                                 : QDir(carpeta).filePath(QStringLiteral("datos"));
            if (carpeta == carpetaUsuario()) {
                u.carpetaDatos = carpetaDatosUsuario();
            }
            u.encontrada = true;
            return u;
        }
    }
    u.carpeta = carpetaUsuario();
    u.carpetaDatos = carpetaDatosUsuario();
    return u;
}

QString UbicacionInstalacion::dondeSeBusco() const {
    return QStringLiteral("Se buscó en: ") + buscadas.join(QStringLiteral(", ")) +
           QStringLiteral(".\nIndique la carpeta con --instalacion CARPETA o con la variable ") +
           kVariable + QLatin1Char('.');
}

bool trasladarInstalacionAntigua(const QString& carpetaPrograma, UbicacionInstalacion& ubicacion,
                                 Avisos& avisos) {
    const QString antigua = absoluta(carpetaPrograma);
    if (ubicacion.encontrada ||
        !QFileInfo(QDir(antigua).filePath(Instalacion::kArchivo)).isFile()) {
        return false;
    }
    ubicacion.buscadas << antigua;
    const QString nueva = UbicacionInstalacion::carpetaUsuario();
    const QString datos = UbicacionInstalacion::carpetaDatosUsuario();
    if (!QDir().mkpath(nueva) || !QDir().mkpath(datos)) {
        avisos.error(QStringLiteral("No se pudo crear ") + nueva + QStringLiteral(" ni ") + datos +
                     QStringLiteral(" para trasladar la instalación de ") + antigua);
        return false;
    }
    QFile::setPermissions(nueva,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QFile archivo(QDir(antigua).filePath(Instalacion::kArchivo));
    if (!archivo.open(QIODevice::ReadOnly)) {
        return false;
    }
    QStringList lineas = Instalacion::textoInstalacion(archivo.readAll()).split(QLatin1Char('\n'));
    archivo.close();
    const DatosInstalacion leidos = Instalacion::interpretar(lineas);

    // A local database inside the program's folder moves with the installation.
    QString aviso;
    QString rutaBd = leidos.rutaBd;
    if (!leidos.hayServidor && !rutaBd.isEmpty()) {
        const QString actual = QDir(antigua).absoluteFilePath(rutaBd);
        if (actual.startsWith(antigua + QLatin1Char('/'))) {
            const QString destino = QDir(datos).filePath(QFileInfo(actual).fileName());
            if (mover(actual, destino)) {
                rutaBd = destino;
                aviso += QStringLiteral("La base de datos pasó de ") + actual +
                         QStringLiteral(" a ") + destino + QStringLiteral(".\n");
            } else {
                rutaBd = actual;
                aviso += QStringLiteral("La base de datos sigue en ") + actual +
                         QStringLiteral(": muévala a ") + datos +
                         QStringLiteral(" con el programa cerrado y corrija RUTABD= en ") +
                         QDir(nueva).filePath(Instalacion::kArchivo) +
                         QStringLiteral(" (borrar la carpeta de compilación la borraría).\n");
            }
        }
    }
    for (QString& linea : lineas) {
        if (linea.trimmed().startsWith(QStringLiteral("RUTABD="), Qt::CaseInsensitive)) {
            linea = QStringLiteral("RUTABD=") + rutaBd;
        }
    }
    QFile nuevo(QDir(nueva).filePath(Instalacion::kArchivo));
    if (nuevo.exists() || !nuevo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    nuevo.write(lineas.join(QLatin1Char('\n')).toUtf8());
    nuevo.close();
    for (const QString& secreto : {Instalacion::kArchivoClave, SecretoPortal::kArchivoLlave}) {
        const QString origen = QDir(antigua).filePath(secreto);
        if (QFileInfo::exists(origen) && !mover(origen, QDir(nueva).filePath(secreto))) {
            QFile::copy(origen, QDir(nueva).filePath(secreto));
        }
    }
    // The old file stays for reference under another name, so it is not found again.
    QFile::rename(archivo.fileName(), archivo.fileName() + QStringLiteral(".trasladado"));

    ubicacion.carpeta = nueva;
    ubicacion.carpetaDatos = datos;
    ubicacion.encontrada = true;
    avisos.informacion(QStringLiteral("La instalación estaba en la carpeta del programa (") +
                       antigua + QStringLiteral("), que una limpieza de la compilación borra.\n") +
                       QStringLiteral("Ahora está en ") + nueva + QStringLiteral(".\n") + aviso);
    return true;
}

} // namespace est
