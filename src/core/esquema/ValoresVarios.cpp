#include "core/esquema/ValoresVarios.h"

#include "core/db/Conexion.h"

namespace est {

void ensancharValoresVarios(db::Conexion& conexion) {
    const auto ancho = conexion.primera(QStringLiteral(
        "SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) FROM RDB$RELATION_FIELDS R "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "WHERE R.RDB$RELATION_NAME = 'VARIOS' AND R.RDB$FIELD_NAME = 'CONTENIDO'"));
    if (!ancho || ancho->valor(0).toLongLong() >= kLargoValorVarios) {
        return;
    }
    // the width is the constant above, never a value
    conexion.ejecutar(QStringLiteral("ALTER TABLE VARIOS ALTER COLUMN CONTENIDO TYPE VARCHAR(%1)")
                          .arg(kLargoValorVarios));
}

} // namespace est
