#include "core/esquema/PagoEnFactura.h"

#include "core/db/Conexion.h"

namespace est {

void agregarPagoEnFactura(db::Conexion& conexion) {
    for (const char* columna : {"EFECTIVO", "CAMBIO"}) {
        try {
            if (!conexion.primera(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE "
                                                 "RDB$RELATION_NAME = 'HISTOMOV' AND "
                                                 "RDB$FIELD_NAME = ?"),
                                  {QLatin1String(columna)})) {
                // the column's name is one of the two constants above, never a value
                conexion.ejecutar(QStringLiteral("ALTER TABLE HISTOMOV ADD %1 DOUBLE PRECISION")
                                      .arg(QLatin1String(columna)));
            }
        } catch (const db::ErrorBD&) {
            // left as it was: reprints show no cash figures
        }
    }
}

} // namespace est
