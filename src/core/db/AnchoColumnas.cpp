#include "core/db/AnchoColumnas.h"

#include "core/db/Conexion.h"

namespace est::db {

QHash<QString, int> AnchoColumnasTexto(Conexion& conexion, const QString& tabla) {
    // Field types 14 (CHAR) and 37 (VARCHAR).
    const auto filas = conexion.consultar(
        QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), "
                       "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
                       "FROM RDB$RELATION_FIELDS R "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                       "WHERE R.RDB$RELATION_NAME = ? AND F.RDB$FIELD_TYPE IN (14, 37)"),
        {tabla.toUpper()});
    QHash<QString, int> anchos;
    for (const auto& f : filas) {
        anchos.insert(f.texto(0).trimmed().toUpper(), static_cast<int>(f.valor(1).toLongLong()));
    }
    return anchos;
}

QSet<QString> ColumnasNumericas(Conexion& conexion, const QString& tabla) {
    // SMALLINT 7, INTEGER 8, FLOAT 10, DOUBLE PRECISION 27, BIGINT 16.
    const auto filas = conexion.consultar(
        QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                       "WHERE R.RDB$RELATION_NAME = ? AND F.RDB$FIELD_TYPE IN (7, 8, 10, 16, 27)"),
        {tabla.toUpper()});
    QSet<QString> numericas;
    for (const auto& f : filas) {
        numericas.insert(f.texto(0).trimmed().toUpper());
    }
    return numericas;
}

QString ValorNoNumerico(const QString& campo) {
    return QStringLiteral("El campo %1 debe ser un número").arg(campo);
}

QString TextoMasLargoQueColumna(const QString& campo, int ancho) {
    return QStringLiteral("El campo %1 admite a lo sumo %2 caracteres").arg(campo).arg(ancho);
}

} // namespace est::db
