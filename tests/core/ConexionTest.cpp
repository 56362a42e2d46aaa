#include "BaseDePrueba.h"

#include <QFile>

using namespace est;
using est::pruebas::BaseDePrueba;

class ConexionTest : public BaseDePrueba {};

TEST_F(ConexionTest, LosValoresVanYVuelvenConSuTipo) {
    conexion().ejecutar(
        QStringLiteral("CREATE TABLE T (A VARCHAR(40), B INTEGER, "
                       "C DOUBLE PRECISION, D TIMESTAMP, E DECIMAL(15,2), F CHAR(3))"));
    const QDateTime momento(QDate(2024, 3, 15), QTime(14, 5, 9));
    conexion().ejecutar(
        QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("O'NEIL Ñandú €"), 42, 1234567.89, momento, 10.25, QStringLiteral("S")});
    conexion().ejecutar(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QVariant()});
    const auto filas =
        conexion().consultar(QStringLiteral("SELECT * FROM T ORDER BY B NULLS LAST"));
    ASSERT_EQ(filas.size(), 2u);
    const auto& f = filas.at(0);
    EXPECT_EQ(f.texto(QStringLiteral("A")), QStringLiteral("O'NEIL Ñandú €"));
    EXPECT_EQ(f.entero(QStringLiteral("B")), 42);
    EXPECT_DOUBLE_EQ(f.numero(QStringLiteral("C")), 1234567.89);
    EXPECT_EQ(f.fecha(QStringLiteral("D")), momento);
    EXPECT_DOUBLE_EQ(f.numero(QStringLiteral("E")), 10.25);
    EXPECT_EQ(f.texto(QStringLiteral("F")), QStringLiteral("S")); // CHAR padding removed
    EXPECT_TRUE(filas.at(1).esNulo(QStringLiteral("A")));
    EXPECT_TRUE(filas.at(1).esNulo(QStringLiteral("B")));

    // The text is stored as Windows-1252 bytes: one byte per character, € as 0x80.
    const auto bytes =
        conexion().primera(QStringLiteral("SELECT OCTET_LENGTH(A) FROM T WHERE B = 42"));
    EXPECT_EQ(bytes->entero(QStringLiteral("OCTET_LENGTH")), 14);
}

TEST_F(ConexionTest, HablaDialectoUno) {
    // Double quotes are string literals and integer division gives decimals in dialect 1.
    const auto f =
        conexion().primera(QStringLiteral("SELECT \"texto\" AS T, 7 / 2 AS D FROM RDB$DATABASE"));
    EXPECT_EQ(f->texto(QStringLiteral("T")), QStringLiteral("texto"));
    EXPECT_DOUBLE_EQ(f->numero(QStringLiteral("D")), 3.5);
}

TEST_F(ConexionTest, ElErrorConservaElTextoDelMotor) {
    conexion().ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES (?, ?)"),
                        {QStringLiteral("AA"), QStringLiteral("UNA")});
    try {
        conexion().ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES (?, ?)"),
                            {QStringLiteral("AA"), QStringLiteral("OTRA")});
        FAIL() << "se esperaba un error";
    } catch (const db::ErrorBD& e) {
        EXPECT_TRUE(e.esLlaveDuplicada());
        EXPECT_TRUE(e.texto().contains(QStringLiteral("IDX_MARCA_CODMARCA"))) << e.what();
    }
    // A value longer than its column is refused, not cut.
    EXPECT_THROW(conexion().ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA) VALUES (?)"),
                                     {QStringLiteral("ABC")}),
                 db::ErrorBD);
}

TEST_F(ConexionTest, UnaTransaccionSinConfirmarSeDeshace) {
    {
        auto t = conexion().iniciar();
        t.ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA) VALUES (?)"),
                   {QStringLiteral("ZZ")});
        EXPECT_TRUE(t.primera(QStringLiteral("SELECT 1 FROM MARCA WHERE CODMARCA = 'ZZ'")));
    }
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM MARCA WHERE CODMARCA = 'ZZ'")));
}

TEST_F(ConexionTest, UnaBaseInexistenteEsUnError) {
    db::ParametrosConexion p;
    p.baseDatos = ruta(QStringLiteral("no-existe.fdb"));
    EXPECT_THROW(db::Conexion::abrir(p), db::ErrorBD);
}
