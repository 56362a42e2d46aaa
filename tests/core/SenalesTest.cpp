// SIGTERM and SIGINT stay with the program after the database client attaches: the client
// puts handlers of its own in their place, which shut the engine down from another thread
// while the program detaches and ends, and the program then died of a segmentation fault.
#include "core/arranque/Senales.h"
#include "BaseDePrueba.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace est;

namespace {

void* manejadorDe(int senal) {
    struct sigaction actual {};
    sigaction(senal, nullptr, &actual);
    return reinterpret_cast<void*>(actual.sa_handler);
}

TEST(SenalesTest, LosManejadoresSiguenSiendoDelProgramaTrasAdjuntarLaBase) {
    senales::instalar();
    void* const termino = manejadorDe(SIGTERM);
    void* const interrupcion = manejadorDe(SIGINT);
    {
        QTemporaryDir carpeta;
        ASSERT_TRUE(carpeta.isValid());
        auto conexion = pruebas::crearBaseNueva(carpeta.filePath(QStringLiteral("s.fdb")));
        EXPECT_EQ(manejadorDe(SIGTERM), termino);
        EXPECT_EQ(manejadorDe(SIGINT), interrupcion);
    }
    // The rest of the test program ends on these signals as any other.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace
