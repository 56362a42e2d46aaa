// Linked into every test program: before main(), the user folders where the programs look for
// an installation are pointed at scratch folders of the build tree, so a test never finds (or
// moves, or writes into) the machine's own installation.
#include <QByteArray>
#include <QDir>
#include <QtGlobal>

namespace {

const bool kEntorno = [] {
    const QByteArray raiz = QByteArray(ESTACIONADERO_BIN) + "/../pruebas-usuario";
    qputenv("XDG_CONFIG_HOME", raiz + "/config");
    qputenv("XDG_DATA_HOME", raiz + "/datos");
    qunsetenv("ESTACIONADERO_INSTALACION");
    return true;
}();

} // namespace
