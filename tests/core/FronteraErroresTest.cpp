#include "BaseDePrueba.h"

#include "core/arranque/FronteraErrores.h"

using namespace est;

namespace {

class FronteraErroresTest : public pruebas::BaseDePrueba {
protected:
    // The failure of the next statement after another attachment ended this terminal's one, as
    // an administrator does with DELETE FROM MON$ATTACHMENTS (or as a server restart does).
    std::exception_ptr fallaTrasCorte() {
        otraConexion()->ejecutar(QStringLiteral(
            "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        try {
            conexion().primera(QStringLiteral("SELECT COUNT(*) FROM VARIOS"));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
};

TEST_F(FronteraErroresTest, ErrorDeBaseConSuTextoYOtrosConElSuyo) {
    FronteraErrores frontera(avisos_);
    frontera.fijarReconexion([](QString&) { return true; });
    std::exception_ptr error;
    try {
        conexion().ejecutar(QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)"));
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error);
    frontera.atender(error);
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(avisos_.mensajes[0].tipo, QStringLiteral("error"));
    EXPECT_TRUE(avisos_.mensajes[0].texto.contains(QLatin1String("NO_EXISTE")))
        << avisos_.mensajes[0].texto.toStdString();

    frontera.atender(std::make_exception_ptr(std::out_of_range("columna inexistente: X")));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("columna inexistente: X"));
}

// A lost connection is told with the engine's text and reconnecting is offered until it works
// or the operator declines, which closes the program.
TEST_F(FronteraErroresTest, ConexionCortadaOfreceReconectarOCerrar) {
    const auto error = fallaTrasCorte();
    ASSERT_TRUE(error) << "the cut attachment still answered";
    try {
        std::rethrow_exception(error);
    } catch (const db::ErrorBD& e) {
        EXPECT_TRUE(esConexionPerdida(e)) << e.texto().toStdString();
    }

    FronteraErrores frontera(avisos_);
    int intentos = 0;
    frontera.fijarReconexion([&](QString& texto) {
        texto = QStringLiteral("servidor apagado");
        return ++intentos == 2; // the server is back at the second try
    });
    bool cerrado = false;
    frontera.fijarCierre([&] { cerrado = true; });

    avisos_.respuestas.enqueue(true);
    avisos_.respuestas.enqueue(true);
    frontera.atender(error);
    EXPECT_EQ(intentos, 2);
    EXPECT_FALSE(cerrado);
    ASSERT_EQ(avisos_.mensajes.size(), 2);
    for (const auto& m : avisos_.mensajes) {
        EXPECT_EQ(m.tipo, QStringLiteral("confirmar"));
        EXPECT_TRUE(
            m.texto.startsWith(QStringLiteral("Se perdió la conexión con la base de datos")));
    }
    EXPECT_TRUE(avisos_.mensajes[1].texto.contains(QStringLiteral("servidor apagado")));

    avisos_.mensajes.clear();
    frontera.atender(error); // answered No
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(intentos, 2);
    ASSERT_EQ(avisos_.mensajes.size(), 1);
}

} // namespace
