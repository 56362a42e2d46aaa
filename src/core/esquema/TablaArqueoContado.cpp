#include "core/esquema/TablaArqueoContado.h"

#include "core/db/Conexion.h"

namespace est {

void crearTablaArqueoContado(db::Conexion& conexion) {
    if (conexion.primera(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                         {QStringLiteral("ARQUEOCONTADO")})) {
        return;
    }
    // Amounts in pesos as every money column of the database (DOUBLE PRECISION, to the cent);
    // the counts are numbers of pieces.
    conexion.ejecutar(QStringLiteral(
        "CREATE TABLE ARQUEOCONTADO (CAJEROID INTEGER NOT NULL, DIAOPER DATE NOT NULL, "
        "BASE DOUBLE PRECISION NOT NULL, ESPERADO DOUBLE PRECISION NOT NULL, "
        "CONTADO DOUBLE PRECISION NOT NULL, MOMENTO TIMESTAMP, "
        "B100000 INTEGER, B50000 INTEGER, B20000 INTEGER, B10000 INTEGER, B5000 INTEGER, "
        "B2000 INTEGER, B1000 INTEGER, M1000 INTEGER, M500 INTEGER, M200 INTEGER, M100 INTEGER, "
        "M50 INTEGER, PRIMARY KEY (CAJEROID, DIAOPER))"));
}

} // namespace est
