#include "core/arranque/InstalacionNueva.h"

#include "core/acceso/Claves.h"
#include "core/arranque/Instalacion.h"
#include "core/arranque/UbicacionInstalacion.h"
#include "core/comun/Avisos.h"
#include "core/db/ErrorBD.h"
#include "core/esquema/CreacionBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace est {

namespace {

const QString kTitulo = QStringLiteral("Nueva base de datos");

// The administrator's password, typed twice; nullopt when the operator gives up.
std::optional<QString> pedirClaveAdministrador(Avisos& avisos) {
    for (;;) {
        const auto clave = avisos.pedirClave(
            kTitulo, QStringLiteral("Contraseña del administrador (se guarda en mayúsculas)"),
            claves::kLargoMaximo);
        if (!clave) {
            return std::nullopt;
        }
        // A password the database would refuse is refused at once, not after the repeat.
        if (const auto motivo =
                claves::claveNoAdmitida(*clave, QStringLiteral("del administrador"))) {
            avisos.advertencia(*motivo);
            continue;
        }
        const auto repetida = avisos.pedirClave(kTitulo, QStringLiteral("Repita la contraseña"),
                                                claves::kLargoMaximo);
        if (!repetida) {
            return std::nullopt;
        }
        if (clave->trimmed().isEmpty() || *clave != *repetida) {
            avisos.advertencia(QStringLiteral("Las contraseñas no coinciden o están vacías"));
            continue;
        }
        return clave;
    }
}

bool crearEn(const Instalacion& instalacion, const QString& ruta, Avisos& avisos) {
    const auto clave = pedirClaveAdministrador(avisos);
    if (!clave) {
        return false;
    }
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    try {
        crearBaseDatos(instalacion.login(ruta), *clave);
    } catch (const db::ErrorBD& e) {
        avisos.error(e.texto());
        return false;
    }
    return true;
}

// The installation file points at a local database that is not there.
bool recrearPerdida(const Instalacion& instalacion, const QString& ruta, Avisos& avisos) {
    const QString riesgo =
        QStringLiteral("El archivo de instalación ") + instalacion.ruta(Instalacion::kArchivo) +
        QStringLiteral(" apunta a la base de datos ") + ruta +
        QStringLiteral(", que no existe.\n\nUna base nueva empieza vacía: sin ventas, cajeros "
                       "ni tarifas, y con la numeración de facturas otra vez en 1, así que "
                       "repetiría números que ya pudieron enviarse a la DIAN. Si la base se "
                       "perdió, restaure la última copia de seguridad en su lugar.\n\n");
    if (!avisos.confirmar(riesgo + QStringLiteral("¿Crear una base de datos NUEVA y vacía?"),
                          kTitulo, Respuesta::No) ||
        !avisos.confirmar(QStringLiteral("Confirme otra vez: se creará una base VACÍA en ") + ruta +
                              QStringLiteral(" y las facturas volverán a numerarse desde 1."),
                          kTitulo, Respuesta::No)) {
        return false;
    }
    return crearEn(instalacion, ruta, avisos);
}

} // namespace

bool prepararInstalacionNueva(const UbicacionInstalacion& ubicacion, Avisos& avisos) {
    Instalacion instalacion(ubicacion.carpeta);
    if (QFile::exists(instalacion.ruta(Instalacion::kPlantilla)) &&
        !QFile::exists(instalacion.ruta(Instalacion::kArchivo))) {
        return true; // the template becomes the installation file when it is read
    }
    if (QFile::exists(instalacion.ruta(Instalacion::kArchivo))) {
        if (instalacion.LeerInstalacion(avisos).isEmpty()) {
            return false;
        }
        const DatosInstalacion& datos = instalacion.datos();
        const QString ruta = QDir(ubicacion.carpeta).absoluteFilePath(datos.rutaBd);
        if (datos.hayServidor || QFileInfo::exists(ruta)) {
            return true;
        }
        return recrearPerdida(instalacion, ruta, avisos);
    }
    if (!QDir().mkpath(ubicacion.carpeta)) {
        avisos.error(QStringLiteral("No se pudo crear la carpeta de la instalación ") +
                     ubicacion.carpeta);
        return false;
    }
    const QString ruta = QDir(ubicacion.carpetaDatos).filePath(QStringLiteral("estacionadero.fdb"));
    if (!QFile::exists(ruta) && !crearEn(instalacion, ruta, avisos)) {
        return false;
    }
    if (!Instalacion::escribir(ubicacion.carpeta, ruta)) {
        avisos.error(QStringLiteral("No se pudo escribir ") +
                     instalacion.ruta(Instalacion::kArchivo));
        return false;
    }
    avisos.informacion(QStringLiteral("Instalación nueva en ") + ubicacion.carpeta +
                       QStringLiteral("; base de datos en ") + ruta + QLatin1Char('.'));
    return true;
}

} // namespace est
