#include "core/esquema/IntentosFel.h"

#include "core/db/Conexion.h"

namespace est {

void crearTablaIntentosFel(db::Conexion& c) {
    if (c.primera(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                 "'FELINTENTO'"))) {
        return;
    }
    try {
        c.ejecutar(QStringLiteral("CREATE TABLE FELINTENTO (HMOVID INTEGER NOT NULL PRIMARY KEY, "
                                  "ENVIADO TIMESTAMP)"));
    } catch (const db::ErrorBD&) {
        // created by another terminal at the same moment, or tried again at the next start
    }
}

} // namespace est
