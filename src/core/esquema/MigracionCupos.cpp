#include "core/esquema/MigracionCupos.h"

#include "core/db/Conexion.h"

namespace est {

namespace {

bool existeColumna(db::Conexion& c, const char* tabla, const char* columna) {
    return c
        .primera(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                "AND RDB$FIELD_NAME = ?"),
                 {QLatin1String(tabla), QLatin1String(columna)})
        .has_value();
}

} // namespace

void agregarCuposPorTipo(db::Conexion& c) {
    try {
        if (!existeColumna(c, "TIPOVEHI", "CUPOS")) {
            c.ejecutar(QStringLiteral("ALTER TABLE TIPOVEHI ADD CUPOS INTEGER"));
        }
    } catch (const db::ErrorBD&) {
        // left as it was; the program runs without capacities
    }
    try {
        if (!existeColumna(c, "CUPOTIPO", "TIPVEHID")) {
            c.ejecutar(
                QStringLiteral("CREATE TABLE CUPOTIPO (TIPVEHID INTEGER NOT NULL PRIMARY KEY)"));
        }
    } catch (const db::ErrorBD&) {
        // left as it was; an entry that needs a lock row reports the engine's error
    }
}

} // namespace est
