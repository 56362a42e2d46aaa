#include "BaseDePrueba.h"

#include "core/db/SqlGenerico.h"

using namespace est;

class SqlGenericoTest : public pruebas::BaseDePrueba {
protected:
    Registro marca(const QString& codigo, const QString& descripcion) {
        return Registro{QStringLiteral("MARCA"),
                        {{QStringLiteral("MARCAID"), QVariant()},
                         {QStringLiteral("CODMARCA"), codigo},
                         {QStringLiteral("DESCRIP"), descripcion},
                         {QStringLiteral("nomcalculado"), QStringLiteral("x"), true}}};
    }
};

TEST_F(SqlGenericoTest, BuscarValor) {
    EXPECT_EQ(BuscarValor(conexion(), QStringLiteral("00"), QStringLiteral("MARCA"),
                          QStringLiteral("DESCRIP"), QStringLiteral("CODMARCA")),
              QStringLiteral("SIN MARCA"));
    EXPECT_EQ(BuscarValor(conexion(), QStringLiteral("   "), QStringLiteral("MARCA"),
                          QStringLiteral("DESCRIP"), QStringLiteral("NO_EXISTE")),
              QString()); // blank key: no query, so the bad column is never seen
    EXPECT_EQ(BuscarValor(conexion(), QStringLiteral("99"), QStringLiteral("MARCA"),
                          QStringLiteral("DESCRIP"), QStringLiteral("CODMARCA")),
              QString());
    EXPECT_THROW(BuscarValor(conexion(), QStringLiteral("1"), QStringLiteral("MARCA; DROP"),
                             QStringLiteral("DESCRIP"), QStringLiteral("CODMARCA")),
                 db::ErrorBD);
}

TEST_F(SqlGenericoTest, InsertarReleeYAuditaConInterruptor) {
    bool cancelado = false;
    bool auditoriaAlCancelar = true;
    const auto filas = global().sql().InsertarRegistro(
        marca(QStringLiteral("ON"), QStringLiteral("O'NEIL")), 2, [&] {
            cancelado = true;
            auditoriaAlCancelar = global().sesion().AuditoriaActiva;
        });
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 1u);
    EXPECT_EQ(filas->back().texto(QStringLiteral("DESCRIP")), QStringLiteral("O'NEIL"));
    EXPECT_GT(filas->back().entero(QStringLiteral("MARCAID")), 1);
    EXPECT_TRUE(cancelado);
    EXPECT_FALSE(auditoriaAlCancelar);
    EXPECT_TRUE(global().sesion().AuditoriaActiva);
}

TEST_F(SqlGenericoTest, LlaveDuplicadaAlInsertarYAlGrabar) {
    EXPECT_FALSE(
        global().sql().InsertarRegistro(marca(QStringLiteral("00"), QStringLiteral("X")), 1));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Error al Insertar.  Llave Duplicada"));

    const auto filas =
        global().sql().InsertarRegistro(marca(QStringLiteral("01"), QStringLiteral("UNO")), 1);
    ASSERT_TRUE(filas);
    Registro r = marca(QStringLiteral("00"), QStringLiteral("CHOQUE"));
    r.campos[0].valor = filas->back().valor(QStringLiteral("MARCAID"));
    EXPECT_FALSE(global().sql().ActualizarRegistro(r));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Error al Grabar.  Llave Duplicada"));

    r.fijar(QStringLiteral("CODMARCA"), QStringLiteral("02"));
    r.fijar(QStringLiteral("DESCRIP"), QStringLiteral("D'ARTAGNAN"));
    EXPECT_TRUE(global().sql().ActualizarRegistro(r));
    EXPECT_EQ(BuscarValor(conexion(), QStringLiteral("02"), QStringLiteral("MARCA"),
                          QStringLiteral("DESCRIP"), QStringLiteral("CODMARCA")),
              QStringLiteral("D'ARTAGNAN"));
}

TEST_F(SqlGenericoTest, InsertarConSelectDelLlamador) {
    const auto filas = global().sql().InsertarRegistroSQL(
        marca(QStringLiteral("07"), QStringLiteral("SIETE")), QStringLiteral("M"),
        QStringLiteral("SELECT M.*, 'x' AS EXTRA FROM MARCA M WHERE 1 = 1"), 2);
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 1u);
    EXPECT_EQ(filas->front().texto(QStringLiteral("EXTRA")), QStringLiteral("x"));
}
