#include "BaseDePrueba.h"

#include "core/esquema/EsquemaBase.h"
#include "core/esquema/Migracion.h"

#include <QTemporaryDir>

using namespace est;

namespace {

qlonglong contar(db::Conexion& c, const QString& sql, const db::Parametros& p = {}) {
    return c.primera(sql, p)->entero(QStringLiteral("COUNT"));
}

qlonglong columnas(db::Conexion& c) {
    return contar(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS"));
}

// A database as an older installation has it: the base tables only, and VEHICULO still with
// its owner columns when asked.
std::unique_ptr<db::Conexion> baseAntigua(const QString& ruta, bool conDueno) {
    db::ParametrosConexion p;
    p.baseDatos = ruta;
    auto c = db::Conexion::crear(p);
    for (const auto& s : ddlBase()) {
        c->ejecutar(s);
    }
    if (conDueno) {
        c->ejecutar(QStringLiteral("ALTER TABLE VEHICULO ADD CEDULA VARCHAR(20)"));
        c->ejecutar(QStringLiteral("ALTER TABLE VEHICULO ADD NOMBRE VARCHAR(40)"));
    }
    return c;
}

} // namespace

class MigracionTest : public pruebas::BaseDePrueba {};

TEST_F(MigracionTest, UnaBaseAlDiaNoCambia) {
    const auto antesColumnas = columnas(conexion());
    const auto antesCiudades = contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM CIUDANE"));
    const auto antesTerceros = contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM TERCEROS"));
    Migracion(conexion()).ActualizarEsquema();
    EXPECT_EQ(columnas(conexion()), antesColumnas);
    EXPECT_EQ(contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM CIUDANE")), antesCiudades);
    EXPECT_EQ(contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), antesTerceros);
}

TEST_F(MigracionTest, CiudadesSembradas) {
    EXPECT_EQ(contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM CIUDANE")), 1122);
    const auto cucuta = conexion().primera(QStringLiteral("SELECT * FROM CIUDANE WHERE CODIGO = ?"),
                                           {QStringLiteral("54001")});
    EXPECT_EQ(cucuta->texto(QStringLiteral("NOMBRE")), QStringLiteral("CÚCUTA"));
    EXPECT_EQ(cucuta->texto(QStringLiteral("CODPOSTAL")), QStringLiteral("540010"));
    EXPECT_EQ(cucuta->texto(QStringLiteral("DEPARTAMENTO")), QStringLiteral("Norte de Santander"));
    EXPECT_EQ(contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM CIUDANE WHERE CODPOSTAL "
                                                "IS NOT NULL OR DEPARTAMENTO IS NOT NULL")),
              1);
}

TEST_F(MigracionTest, UnLoteSeDetieneEnSuPrimeraFilaExistente) {
    conexion().ejecutar(QStringLiteral("DELETE FROM CIUDANE WHERE CODIGO <> '05001' AND "
                                       "(CODIGO <= '05172' OR CODIGO >= '68572')"));
    Migracion(conexion()).SembrarCiudades();
    // First batch: stops at the existing 05001. Third batch: all its rows come back.
    EXPECT_EQ(
        contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM CIUDANE WHERE CODIGO <= '05172'")),
        1);
    EXPECT_EQ(
        contar(conexion(), QStringLiteral("SELECT COUNT(*) FROM CIUDANE WHERE CODIGO >= '68572'")),
        215);
}

TEST(Migracion, ConvierteLosDuenosDeVehiculos) {
    QTemporaryDir dir;
    auto c = baseAntigua(dir.filePath(QStringLiteral("vieja.fdb")), true);
    c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA) VALUES ('01', 1000)"));
    c->ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA) VALUES ('00')"));
    const char* vehiculos[][3] = {{"AAA111", "100", "PEDRO"},
                                  {"BBB222", "100", "PEDRO PEREZ"},
                                  {"CCC333", "200", "MARIA"},
                                  {"DDD444", "300", ""},
                                  {"EEE555", "00", "VIEJO CONSUMIDOR"}};
    for (const auto& v : vehiculos) {
        c->ejecutar(
            QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, CEDULA, NOMBRE) "
                           "VALUES (?, 1, 1, ?, ?)"),
            {QString::fromLatin1(v[0]), QString::fromLatin1(v[1]), QString::fromLatin1(v[2])});
    }
    Migracion(*c).ActualizarEsquema();

    // owners with the same cedula share one row; the "00" owner became the final consumer
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE CEDULA = '100'")), 1);
    EXPECT_EQ(
        c->primera(QStringLiteral("SELECT NOMBRE FROM TERCEROS WHERE CEDULA = '100'"))->texto(0),
        QStringLiteral("PEDRO"));
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE CEDULA = "
                                        "'222222222222' AND NOMBRE = 'CONSUMIDOR FINAL'")),
              1);
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM VEHICULO WHERE TERID IS NULL")), 1);
    const auto placas = c->consultar(QStringLiteral(
        "SELECT V.PLACA, T.CEDULA FROM VEHICULO V JOIN TERCEROS T ON T.TERID = V.TERID "
        "ORDER BY V.PLACA"));
    ASSERT_EQ(placas.size(), 4u);
    EXPECT_EQ(placas[3].texto(1), QStringLiteral("222222222222"));
    // the old columns are gone, and a second start changes nothing
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                        "RDB$RELATION_NAME = 'VEHICULO' AND RDB$FIELD_NAME IN "
                                        "('CEDULA', 'NOMBRE')")),
              0);
    // the old vehicle type keeps its rate and gains the empty columns of billing by the minute
    // and of its spaces (no limit), and the lock rows of the spaces have their table
    const auto tipo = c->primera(
        QStringLiteral("SELECT TARIFA, TARIFMINUTO, TOPEMINUTO, TARIFDIA, CUPOS FROM TIPOVEHI"));
    ASSERT_TRUE(tipo);
    EXPECT_DOUBLE_EQ(tipo->numero(QStringLiteral("TARIFA")), 1000);
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM CUPOTIPO")), 0);
    for (const char* col : {"TARIFMINUTO", "TOPEMINUTO", "TARIFDIA", "CUPOS"}) {
        EXPECT_TRUE(tipo->valor(QLatin1String(col)).isNull()) << col;
    }
    const auto antes = columnas(*c);
    Migracion(*c).ActualizarEsquema();
    EXPECT_EQ(columnas(*c), antes);
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), 3);
}

TEST(Migracion, SinColumnasViejasNoCreaConsumidorFinal) {
    QTemporaryDir dir;
    auto c = baseAntigua(dir.filePath(QStringLiteral("nueva.fdb")), false);
    Migracion(*c).ActualizarEsquema();
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TERCEROS")), 0);
    // every later column is there
    for (const char* col : {"CUFE", "RESULTS", "FECHAPAGO", "IVAREC", "CODPREFIJO"}) {
        EXPECT_EQ(contar(*c,
                         QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                        "RDB$RELATION_NAME = 'HISTOMOV' AND RDB$FIELD_NAME = ?"),
                         {QString::fromLatin1(col)}),
                  1)
            << col;
    }
    // the key of TERCEROS comes from its own generator
    c->ejecutar(QStringLiteral("INSERT INTO TERCEROS (CEDULA) VALUES ('1')"));
    EXPECT_EQ(
        c->primera(QStringLiteral("SELECT TERID FROM TERCEROS"))->entero(QStringLiteral("TERID")),
        1);
}

// A ticket code of the last day of the year ("728640" "360" "31", the time, "-" and the cashier
// code) with a cashier code as wide as CAJERO.CODIGO allows fits the open stay and the invoice.
TEST(Migracion, CodigoDeTiqueConCodigoDeCajeroLargoCabe) {
    QTemporaryDir dir;
    auto c = baseAntigua(dir.filePath(QStringLiteral("tiques.fdb")), false);
    Migracion(*c).ActualizarEsquema();
    const QString codigo = QStringLiteral("72864036031235959-CAJERO12");
    c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA) VALUES ('01', 1000)"));
    c->ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA) VALUES ('00')"));
    c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) VALUES "
                               "('AAA111', 1, 1)"));
    c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE) VALUES "
                               "(1, 'CAJERO12', 'ANA')"));
    c->ejecutar(QStringLiteral("INSERT INTO VENTAS (VENTASID, FECHAVEN, CERRADO) VALUES "
                               "(1, '12/31/2024', 'N')"));
    c->ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, VERIFI, CAJEROID) VALUES "
                               "(1, ?, 1)"),
                {codigo});
    c->ejecutar(QStringLiteral("INSERT INTO HISTOMOV (VEHID, VERIFI, CAJEROID, VENTASID) "
                               "SELECT VEHID, VERIFI, CAJEROID, 1 FROM MOVIMIENTO"));
    EXPECT_EQ(c->primera(QStringLiteral("SELECT VERIFI FROM HISTOMOV"))->texto(0), codigo);
}

TEST(Migracion, BaseNuevaSembrada) {
    QTemporaryDir dir;
    auto c = pruebas::crearBaseNueva(dir.filePath(QStringLiteral("n.fdb")));
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM MARCA WHERE CODMARCA = '00'")), 1);
    EXPECT_EQ(contar(*c, QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE CEDULA = "
                                        "'222222222222' AND CODCIUDAD = '54001'")),
              1);
    const auto admin = c->primera(QStringLiteral("SELECT CLAVE FROM USUARIOS WHERE USUID = 1"));
    ASSERT_TRUE(admin);
    EXPECT_TRUE(admin->texto(0).startsWith(QStringLiteral("$argon2"))); // never in the clear
}

// An older database that let terminals race: a car inside twice, a schedule generated twice
// with one month paid in both copies. The migration keeps the first stay, keeps the paid copy
// of each instalment and drops the unpaid repeats, moves the second payment of a month out of
// the schedule (its invoice stays on record), lists every repair, and then creates the keys
// that refuse the next duplicate. A second start finds nothing to repair.
TEST(Migracion, ReparaDuplicadosYCreaLasLlavesUnicas) {
    QTemporaryDir dir;
    auto c = baseAntigua(dir.filePath(QStringLiteral("dobles.fdb")), false);
    c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA) VALUES ('01', 1000)"));
    c->ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA) VALUES ('00')"));
    c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) VALUES "
                               "('RR24', 1, 1)"));
    for (const char* tique : {"T-1", "T-2", "T-3"}) {
        c->ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, HORAINI, VERIFI, FACSERADI) "
                                   "VALUES (1, '09:05', ?, 'N')"),
                    {QLatin1String(tique)});
    }
    c->ejecutar(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR) VALUES "
                               "(1, 'Q13', 90000)"));
    // CONDETID 1..3 the first schedule (1 paid), 4..6 the second (1 and 2 paid).
    const char* pagos[] = {"F1", nullptr, nullptr, "F2", "F3", nullptr};
    for (int i = 0; i < 6; ++i) {
        c->ejecutar(QStringLiteral("INSERT INTO CONDET (CONTRAID, CONSEC, NUMFACT, FECHAPAGO) "
                                   "VALUES (1, ?, ?, ?)"),
                    {i % 3 + 1, pagos[i] ? QVariant(QLatin1String(pagos[i])) : QVariant(),
                     pagos[i] ? QVariant(QDate(2024, 3, 15)) : QVariant()});
    }
    Migracion m(*c);
    m.ActualizarEsquema();

    EXPECT_EQ(c->consultar(QStringLiteral("SELECT VERIFI FROM MOVIMIENTO")).size(), 1u);
    EXPECT_EQ(c->primera(QStringLiteral("SELECT VERIFI FROM MOVIMIENTO"))->texto(0),
              QStringLiteral("T-1"));
    // (CONDETID, CONSEC, NUMFACT) left: 1 paid F1, 3 unpaid, 5 paid F3 keeps number 2, and the
    // second payment of instalment 1 (F2, CONDETID 4) out of the schedule as -4.
    QStringList cuotas;
    for (const auto& f :
         c->consultar(QStringLiteral("SELECT CONDETID, CONSEC, NUMFACT FROM CONDET ORDER BY "
                                     "CONDETID"))) {
        cuotas << QStringLiteral("%1/%2/%3").arg(f.texto(0), f.texto(1), f.texto(2));
    }
    EXPECT_EQ(cuotas, (QStringList{QStringLiteral("1/1/F1"), QStringLiteral("3/3/"),
                                   QStringLiteral("4/-4/F2"), QStringLiteral("5/2/F3")}));
    EXPECT_EQ(m.reparaciones().size(), 2 + 3);

    EXPECT_THROW(c->ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, VERIFI) VALUES "
                                            "(1, 'T-4')")),
                 db::ErrorBD);
    EXPECT_THROW(c->ejecutar(QStringLiteral("INSERT INTO CONDET (CONTRAID, CONSEC) VALUES (1, 3)")),
                 db::ErrorBD);
    Migracion otra(*c);
    otra.ActualizarEsquema();
    EXPECT_TRUE(otra.reparaciones().isEmpty());
}
