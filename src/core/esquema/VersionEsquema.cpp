#include "core/esquema/VersionEsquema.h"

#include "core/db/Conexion.h"

#include "Version.h"

namespace est {

namespace {

bool hayTabla(db::Conexion& c) {
    return c
        .primera(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                 {QStringLiteral("VERSIONESQUEMA")})
        .has_value();
}

} // namespace

int leerVersionEsquema(db::Conexion& conexion) {
    if (!hayTabla(conexion)) {
        return 0;
    }
    const auto fila =
        conexion.primera(QStringLiteral("SELECT COALESCE(MAX(VERSION), 0) FROM VERSIONESQUEMA"));
    return fila ? fila->valor(0).toInt() : 0;
}

void registrarVersionEsquema(db::Conexion& conexion) {
    if (!hayTabla(conexion)) {
        try {
            conexion.ejecutar(QStringLiteral(
                "CREATE TABLE VERSIONESQUEMA (VERSION INTEGER NOT NULL, PROGRAMA VARCHAR(20), "
                "MOMENTO TIMESTAMP DEFAULT CURRENT_TIMESTAMP)"));
        } catch (const db::ErrorBD&) {
            // another terminal created it at the same moment
            if (!hayTabla(conexion)) {
                throw;
            }
        }
    }
    if (leerVersionEsquema(conexion) >= kVersionEsquema) {
        return;
    }
    conexion.ejecutar(
        QStringLiteral("INSERT INTO VERSIONESQUEMA (VERSION, PROGRAMA) VALUES (?, ?)"),
        {kVersionEsquema, QStringLiteral(ESTACIONADERO_VERSION)});
}

std::optional<QString> esquemaNoAdmitido(db::Conexion& conexion) {
    const int version = leerVersionEsquema(conexion);
    if (version <= kVersionEsquema) {
        return std::nullopt;
    }
    return QStringLiteral("La base de datos %1 ya fue actualizada por un programa más nuevo "
                          "(esquema %2; este programa, versión %3, conoce hasta el %4).\n\n"
                          "No se puede facturar con este programa: actualícelo en esta terminal "
                          "(el mismo paquete que el servidor) y vuelva a abrirlo.")
        .arg(conexion.baseDatos())
        .arg(version)
        .arg(QStringLiteral(ESTACIONADERO_VERSION))
        .arg(kVersionEsquema);
}

} // namespace est
