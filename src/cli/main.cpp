#include "cli/Comandos.h"
#include "core/arranque/Senales.h"
#include "core/db/CancelacionPorSenal.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // First of all: a SIGTERM or SIGINT from here on ends the command in order (see ejecutar).
    est::senales::instalar();
    // ... and one that waits on another terminal's lock or on the server is cut short.
    est::db::cancelarOperacionesAlRecibirSenal();
    // Reports and QR pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("estacionadero-cli"));
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    QTextStream salida(stdout);
    salida.setEncoding(QStringConverter::Utf8);
    const int codigo = est::cli::ejecutar(argumentos, salida);
    salida.flush();
    return codigo;
}
