#include "core/esquema/CreacionBase.h"

#include "core/acceso/Claves.h"
#include "core/esquema/EsquemaBase.h"
#include "core/esquema/Migracion.h"

namespace est {

std::unique_ptr<db::Conexion> crearBaseDatos(const db::ParametrosConexion& parametros,
                                             const QString& claveAdministrador) {
    auto conexion = db::Conexion::crear(parametros);
    for (const QString& sentencia : ddlBase()) {
        conexion->ejecutar(sentencia);
    }
    Migracion migracion(*conexion);
    migracion.ActualizarEsquema();

    auto t = conexion->iniciar();
    t.ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES (?, ?)"),
               {QStringLiteral("00"), QStringLiteral("SIN MARCA")});
    t.ejecutar(QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE, CODCIUDAD, JURIDICA) "
                              "VALUES (?, ?, ?, ?)"),
               {QStringLiteral("222222222222"), QStringLiteral("CONSUMIDOR FINAL"),
                QStringLiteral("54001"), QStringLiteral("N")});
    // The first user of a new database receives key 1 from the generator.
    const auto admin = t.primera(
        QStringLiteral("INSERT INTO USUARIOS (NOMBRE, DESCRIPCION, CLAVE) VALUES (?, ?, ?) "
                       "RETURNING USUID"),
        {QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRADOR"),
         claves::hash(claveAdministrador.toUpper())});
    if (!admin || admin->entero(QStringLiteral("USUID")) != 1) {
        throw db::ErrorBD(QStringLiteral("El administrador no recibió el usuario 1"), {});
    }
    t.confirmar();
    // Everything is in place: from now on every commit is flushed to disk.
    conexion.reset();
    return db::Conexion::forzarEscritura(parametros);
}

} // namespace est
