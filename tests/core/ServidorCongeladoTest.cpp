#include "ServidorCongelable.h"
#include "ServidorDePrueba.h"

#include "core/arranque/FronteraErrores.h"
#include "core/db/EsperaServidor.h"

#include <gtest/gtest.h>

using namespace est;

namespace {

// The server's time limit of this test, given back when it ends.
struct LimiteDePrueba {
    const int antes = db::esperaServidor();
    explicit LimiteDePrueba(int segundos) { db::fijarEsperaServidor(segundos); }
    ~LimiteDePrueba() { db::fijarEsperaServidor(antes); }
};

} // namespace

// The server freezes while a terminal is in the middle of a write: once the limit runs out the
// request gives up with the operator's message (a lost connection, which the window offers to
// reconnect), the transaction is undone whole, and signing in to the frozen server gives up
// the same way.
TEST(ServidorCongelado, LaTerminalSeRindeSinDejarNadaAMedias) {
    BASE_EN_SERVIDOR(base, "congelado");
    pruebas::ServidorCongelable servidor;
    const LimiteDePrueba limite(2);
    const QString porAqui =
        QString::fromStdString(servidor.rutaPorAqui(base->ruta().toStdString()));
    auto terminal = db::Conexion::abrir(pruebas::loginDePrueba(porAqui));
    {
        auto t = terminal->iniciar();
        t.ejecutar(
            QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('PRUEBA1', 'A')"));
        servidor.congelar();
        try {
            t.ejecutar(
                QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('PRUEBA2', 'B')"));
            t.confirmar();
            ADD_FAILURE() << "grabó con el servidor congelado";
        } catch (const db::ErrorBD& e) {
            EXPECT_EQ(e.texto(), db::textoServidorSinRespuesta(2));
            EXPECT_TRUE(esConexionPerdida(e));
        }
    }
    EXPECT_THROW(db::Conexion::abrir(pruebas::loginDePrueba(porAqui)), db::ErrorBD);
    servidor.descongelar();
    EXPECT_EQ(base->conexion()
                  .primera(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB STARTING "
                                          "WITH 'PRUEBA'"))
                  ->valor(0)
                  .toLongLong(),
              0);
}
