// Linked into every test program: before main(), the user folders where the programs look for
// an installation are pointed at scratch folders of the build tree, so a test never finds (or
// moves, or writes into) the machine's own installation. After the last test, the embedded
// database engine is shut down while every library is still loaded.
#include <QByteArray>
#include <QDir>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <ibase.h>

namespace {

const bool kEntorno = [] {
    const QByteArray raiz = QByteArray(ESTACIONADERO_BIN) + "/../pruebas-usuario";
    qputenv("XDG_CONFIG_HOME", raiz + "/config");
    qputenv("XDG_DATA_HOME", raiz + "/datos");
    qunsetenv("ESTACIONADERO_INSTALACION");
    return true;
}();

// Left to the exit handlers, the engine's library could be unloaded while one of its threads
// (the one that ends an attachment killed by another) still runs, and the program would crash
// after its tests had passed.
class MotorDeBase : public ::testing::Environment {
public:
    void TearDown() override { fb_shutdown(10000, fb_shutrsn_app_stopped); }
};

[[maybe_unused]] const auto* const kMotor = ::testing::AddGlobalTestEnvironment(new MotorDeBase);

} // namespace
