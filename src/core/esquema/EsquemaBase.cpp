#include "core/esquema/EsquemaBase.h"

namespace est {

namespace {

// Key generator and trigger of one table: the program never sends the key of a new row.
QStringList llave(const QString& tabla, const QString& columna) {
    const QString generador = QStringLiteral("GEN_%1_ID").arg(tabla);
    return {
        QStringLiteral("CREATE GENERATOR %1").arg(generador),
        QStringLiteral("CREATE TRIGGER BI_%1 FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS "
                       "BEGIN IF (NEW.%2 IS NULL) THEN NEW.%2 = GEN_ID(%3, 1); END")
            .arg(tabla, columna, generador),
    };
}

QStringList construir() {
    QStringList s;
    s << QStringLiteral("CREATE TABLE VARIOS (VARIOSID INTEGER NOT NULL PRIMARY KEY, "
                        "VARIAB VARCHAR(20), CONTENIDO VARCHAR(100))")
      << llave(QStringLiteral("VARIOS"), QStringLiteral("VARIOSID"));

    s << QStringLiteral("CREATE TABLE LOGAUDI (LOGID INTEGER NOT NULL PRIMARY KEY, USUID INTEGER, "
                        "OPERACION VARCHAR(3), DOCUMENTO VARCHAR(250), "
                        "FECHAHORA TIMESTAMP DEFAULT 'NOW')")
      << llave(QStringLiteral("LOGAUDI"), QStringLiteral("LOGID"));

    // Passwords are kept as salted hashes, hence the widths of CLAVE and PASS.
    s << QStringLiteral("CREATE TABLE USUARIOS (USUID INTEGER NOT NULL PRIMARY KEY, "
                        "NOMBRE VARCHAR(10), DESCRIPCION VARCHAR(40), CLAVE VARCHAR(128), "
                        "VERIFI INTEGER)")
      << llave(QStringLiteral("USUARIOS"), QStringLiteral("USUID"));

    s << QStringLiteral("CREATE TABLE CAJERO (CAJEROID INTEGER NOT NULL PRIMARY KEY, "
                        "CODIGO VARCHAR(8) NOT NULL, NOMBRE VARCHAR(40) NOT NULL, "
                        "PASS VARCHAR(128))")
      << llave(QStringLiteral("CAJERO"), QStringLiteral("CAJEROID"));

    // Money columns of the base tables are binary floating point (DOUBLE PRECISION: a single
    // precision FLOAT would lose pesos above 100,000).
    s << QStringLiteral("CREATE TABLE TIPOVEHI (TIPVEHID INTEGER NOT NULL PRIMARY KEY, "
                        "CODTIPO VARCHAR(2) NOT NULL, DESCRIP VARCHAR(20), "
                        "TARIFA DOUBLE PRECISION NOT NULL, TARIFCUARTA DOUBLE PRECISION, "
                        "TARIF2CUARTO DOUBLE PRECISION, TARIF3CUARTO DOUBLE PRECISION, "
                        "TIPOFACT VARCHAR(10))")
      << llave(QStringLiteral("TIPOVEHI"), QStringLiteral("TIPVEHID"));

    s << QStringLiteral("CREATE TABLE MARCA (MARCAID INTEGER NOT NULL PRIMARY KEY, "
                        "CODMARCA VARCHAR(2) NOT NULL, DESCRIP VARCHAR(20))")
      << llave(QStringLiteral("MARCA"), QStringLiteral("MARCAID"));

    s << QStringLiteral("CREATE TABLE VEHICULO (VEHID INTEGER NOT NULL PRIMARY KEY, "
                        "PLACA VARCHAR(8) NOT NULL, MODELO VARCHAR(4), COLOR VARCHAR(30), "
                        "TIPVEHID INTEGER NOT NULL, FECHAACT TIMESTAMP, MARCAID INTEGER NOT NULL, "
                        "LINEA VARCHAR(20), OBSERVACIONES VARCHAR(150), "
                        "CONSTRAINT FK_VEHICULO_TIPO FOREIGN KEY (TIPVEHID) REFERENCES TIPOVEHI, "
                        "CONSTRAINT FK_VEHICULO_MARCA FOREIGN KEY (MARCAID) REFERENCES MARCA)")
      << llave(QStringLiteral("VEHICULO"), QStringLiteral("VEHID"));

    s << QStringLiteral("CREATE TABLE VENTAS (VENTASID INTEGER NOT NULL PRIMARY KEY, "
                        "NROCOMPRA VARCHAR(10), FECHAVEN TIMESTAMP NOT NULL, "
                        "CERRADO CHAR(1) NOT NULL, CUENTAD VARCHAR(20), CUENTAC VARCHAR(20), "
                        "VALORAC DOUBLE PRECISION, DESAC DOUBLE PRECISION, "
                        "VALORSUBAC DOUBLE PRECISION, VALORIVAAC DOUBLE PRECISION, "
                        "VALORADICIOAC DOUBLE PRECISION)")
      << llave(QStringLiteral("VENTAS"), QStringLiteral("VENTASID"));

    s << QStringLiteral(
             "CREATE TABLE MOVIMIENTO (MOVID INTEGER NOT NULL PRIMARY KEY, "
             "VEHID INTEGER NOT NULL, FECHAINI TIMESTAMP, HORAINI VARCHAR(5), "
             "VERIFI VARCHAR(20), CAJEROID INTEGER, CONS VARCHAR(10), "
             "FACSERADI CHAR(1), "
             "CONSTRAINT FK_MOVIMIENTO_VEHICULO FOREIGN KEY (VEHID) REFERENCES VEHICULO, "
             "CONSTRAINT FK_MOVIMIENTO_CAJERO FOREIGN KEY (CAJEROID) REFERENCES CAJERO)")
      << llave(QStringLiteral("MOVIMIENTO"), QStringLiteral("MOVID"));

    s << QStringLiteral("CREATE TABLE HISTOMOV (HMOVID INTEGER NOT NULL PRIMARY KEY, "
                        "VEHID INTEGER NOT NULL, FECHAINI TIMESTAMP, HORAINI VARCHAR(5), "
                        "FECHAFIN TIMESTAMP, HORAFIN VARCHAR(5), VERIFI VARCHAR(20), "
                        "CAJEROID INTEGER NOT NULL, CAJEROSID INTEGER, VENTASID INTEGER NOT NULL, "
                        "CONS VARCHAR(20), TIPO CHAR(1), VALOR DOUBLE PRECISION, "
                        "DESCU DOUBLE PRECISION, SUBTOTAL DOUBLE PRECISION, IVA DOUBLE PRECISION, "
                        "TOTAL DOUBLE PRECISION, TOTADICIONAL DOUBLE PRECISION, "
                        "FORMPAGO VARCHAR(2), "
                        "CONSTRAINT FK_HISTOMOV_VEHICULO FOREIGN KEY (VEHID) REFERENCES VEHICULO, "
                        "CONSTRAINT FK_HISTOMOV_CAJERO FOREIGN KEY (CAJEROID) REFERENCES CAJERO, "
                        "CONSTRAINT FK_HISTOMOV_CAJEROS FOREIGN KEY (CAJEROSID) REFERENCES CAJERO, "
                        "CONSTRAINT FK_HISTOMOV_VENTAS FOREIGN KEY (VENTASID) REFERENCES VENTAS)")
      << llave(QStringLiteral("HISTOMOV"), QStringLiteral("HMOVID"));

    s << QStringLiteral("CREATE TABLE CONTRATO (CONTRAID INTEGER NOT NULL PRIMARY KEY, "
                        "VEHID INTEGER NOT NULL, NUMCONT VARCHAR(15), OBSERVA VARCHAR(50), "
                        "FECHAINI TIMESTAMP, FECHAFIN TIMESTAMP, REPET INTEGER, "
                        "VALOR DOUBLE PRECISION, "
                        "CONSTRAINT FK_CONTRATO_VEHICULO FOREIGN KEY (VEHID) REFERENCES VEHICULO)")
      << llave(QStringLiteral("CONTRATO"), QStringLiteral("CONTRAID"));

    s << QStringLiteral("CREATE TABLE CONDET (CONDETID INTEGER NOT NULL PRIMARY KEY, "
                        "CONTRAID INTEGER NOT NULL, CONSEC INTEGER, FECHAINI TIMESTAMP, "
                        "FECHAFIN TIMESTAMP, FECHAPAGO TIMESTAMP, NUMFACT VARCHAR(20), "
                        "CAJEROID INTEGER, VALOR DOUBLE PRECISION, SUBTOTAL DOUBLE PRECISION, "
                        "IVA DOUBLE PRECISION, DESCU DOUBLE PRECISION, TOTAL DOUBLE PRECISION, "
                        "CONSTRAINT FK_CONDET_CONTRATO FOREIGN KEY (CONTRAID) REFERENCES CONTRATO, "
                        "CONSTRAINT FK_CONDET_CAJERO FOREIGN KEY (CAJEROID) REFERENCES CAJERO)")
      << llave(QStringLiteral("CONDET"), QStringLiteral("CONDETID"));
    return s;
}

} // namespace

const QStringList& ddlBase() {
    static const QStringList sentencias = construir();
    return sentencias;
}

const std::vector<IndiceComplementario>& indicesComplementarios() {
    static const std::vector<IndiceComplementario> indices = {
        {"IDX_VARIOS_VARIAB", "CREATE UNIQUE INDEX IDX_VARIOS_VARIAB ON VARIOS (VARIAB)"},
        {"IDX_VEHICULO_PLACA", "CREATE UNIQUE INDEX IDX_VEHICULO_PLACA ON VEHICULO (PLACA)"},
        {"IDX_TIPOVEHI_CODTIPO", "CREATE UNIQUE INDEX IDX_TIPOVEHI_CODTIPO ON TIPOVEHI (CODTIPO)"},
        {"IDX_MARCA_CODMARCA", "CREATE UNIQUE INDEX IDX_MARCA_CODMARCA ON MARCA (CODMARCA)"},
        {"IDX_CAJERO_CODIGO", "CREATE UNIQUE INDEX IDX_CAJERO_CODIGO ON CAJERO (CODIGO)"},
        {"IDX_USUARIOS_VERIFI", "CREATE INDEX IDX_USUARIOS_VERIFI ON USUARIOS (VERIFI)"},
        {"IDX_MOVIMIENTO_VERIFI", "CREATE INDEX IDX_MOVIMIENTO_VERIFI ON MOVIMIENTO (VERIFI)"},
        {"IDX_HISTOMOV_FACTURA",
         "CREATE INDEX IDX_HISTOMOV_FACTURA ON HISTOMOV (CODPREFIJO, CONS)"},
        {"IDX_HISTOMOV_VERIFI", "CREATE INDEX IDX_HISTOMOV_VERIFI ON HISTOMOV (VERIFI)"},
        {"IDX_HISTOMOV_FECHAFIN", "CREATE INDEX IDX_HISTOMOV_FECHAFIN ON HISTOMOV (FECHAFIN)"},
        // the history opens on the invoices begun or finished on the operating day
        {"IDX_HISTOMOV_FECHAINI", "CREATE INDEX IDX_HISTOMOV_FECHAINI ON HISTOMOV (FECHAINI)"},
        {"IDX_HISTOMOV_FECHAPAGO", "CREATE INDEX IDX_HISTOMOV_FECHAPAGO ON HISTOMOV (FECHAPAGO)"},
        {"IDX_VENTAS_FECHAVEN", "CREATE UNIQUE INDEX IDX_VENTAS_FECHAVEN ON VENTAS (FECHAVEN)"},
        {"IDX_CONDET_FECHAPAGO", "CREATE INDEX IDX_CONDET_FECHAPAGO ON CONDET (FECHAPAGO)"},
        // every payment looks for its invoice number among the instalments already paid
        {"IDX_CONDET_NUMFACT", "CREATE INDEX IDX_CONDET_NUMFACT ON CONDET (NUMFACT)"},
        {"IDX_CONTRATO_NUMCONT", "CREATE INDEX IDX_CONTRATO_NUMCONT ON CONTRATO (NUMCONT)"},
        {"FK_TERCEROS_CIUDANE", "ALTER TABLE TERCEROS ADD CONSTRAINT FK_TERCEROS_CIUDANE "
                                "FOREIGN KEY (CODCIUDAD) REFERENCES CIUDANE (CODIGO)"},
    };
    return indices;
}

} // namespace est
