#include "BaseContableDePrueba.h"

namespace est::pruebas {

std::unique_ptr<db::Conexion> crearBaseContable(const db::ParametrosConexion& parametros,
                                                const DatosContables& datos) {
    auto c = db::Conexion::crear(parametros);
    for (const char* ddl : {
             "CREATE TABLE VARIOS (VARIAB VARCHAR(20), CONTENIDO VARCHAR(100))",
             "CREATE TABLE PLANCUENTAS (PUCID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(20))",
             "CREATE TABLE RESPONSABILIDADFISCAL (CODIGO VARCHAR(20))",
             "CREATE TABLE TERCEROS (TERID INTEGER NOT NULL PRIMARY KEY, NIT VARCHAR(20), "
             "NITTRI VARCHAR(20), NOMBRE VARCHAR(120), CIUDANEID INTEGER, "
             "RESPONSABILIDADES VARCHAR(100))",
             "CREATE TABLE MOVI (MOVID INTEGER NOT NULL PRIMARY KEY, CODCOMP VARCHAR(5), "
             "CODPREFIJO VARCHAR(10), NUMERO VARCHAR(10), FECHA TIMESTAMP, AREADID INTEGER, "
             "SUCID INTEGER, OBS VARCHAR(200), IMPORTADO CHAR(1), PERIODO VARCHAR(2))",
             "CREATE UNIQUE INDEX IDX_MOVI_COMPROBANTE ON MOVI (CODCOMP, CODPREFIJO, NUMERO)",
             "CREATE TABLE DEMOVI (MOVID INTEGER NOT NULL REFERENCES MOVI, PUCID INTEGER NOT NULL "
             "REFERENCES PLANCUENTAS, CENID INTEGER, FUENTERECID INTEGER, TIPOCD CHAR(1), "
             "TERID INTEGER REFERENCES TERCEROS, VALORTRA DOUBLE PRECISION)",
             "CREATE GENERATOR MOVID_GEN",
             "CREATE GENERATOR TERID_GEN",
             "CREATE TRIGGER MOVI_BI FOR MOVI BEFORE INSERT AS BEGIN IF (NEW.MOVID IS NULL) THEN "
             "NEW.MOVID = GEN_ID(MOVID_GEN, 1); END",
             "CREATE TRIGGER TERCEROS_BI FOR TERCEROS BEFORE INSERT AS BEGIN IF (NEW.TERID IS "
             "NULL) THEN NEW.TERID = GEN_ID(TERID_GEN, 1); END",
         }) {
        c->ejecutar(QString::fromLatin1(ddl));
    }
    for (const CuentaDePrueba& cuenta : kCuentasDePrueba) {
        c->ejecutar(QStringLiteral("INSERT INTO PLANCUENTAS (PUCID, CODIGO) VALUES (?, ?)"),
                    {cuenta.pucid, QString::fromLatin1(cuenta.codigo)});
    }
    c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GNITTEREMP', ?)"),
                {datos.nitEmpresa});
    c->ejecutar(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE, CIUDANEID) "
                               "VALUES (?, ?, 'PARQUEADERO EL SOL', ?)"),
                {datos.nitEmpresa, datos.nitEmpresa, datos.ciudadEmpresa});
    if (datos.responsabilidadPN) {
        c->ejecutar(
            QStringLiteral("INSERT INTO RESPONSABILIDADFISCAL (CODIGO) VALUES ('R-99-PN')"));
    }
    c->ejecutar(QStringLiteral("INSERT INTO RESPONSABILIDADFISCAL (CODIGO) VALUES ('O-13')"));
    return c;
}

} // namespace est::pruebas
