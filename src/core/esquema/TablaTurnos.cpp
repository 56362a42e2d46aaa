#include "core/esquema/TablaTurnos.h"

#include "core/db/Conexion.h"

namespace est {

void crearTablaTurnos(db::Conexion& conexion) {
    if (conexion.primera(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                         {QStringLiteral("TURNOCLI")})) {
        return;
    }
    conexion.ejecutar(QStringLiteral(
        "CREATE TABLE TURNOCLI (CAJEROID INTEGER NOT NULL PRIMARY KEY, TOKEN VARCHAR(64) NOT "
        "NULL, DIAOPER VARCHAR(10), VENCE TIMESTAMP NOT NULL)"));
}

} // namespace est
