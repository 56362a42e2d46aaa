#include "cli/Comandos.h"
#include "core/arranque/Senales.h"
#include "core/db/CancelacionPorSenal.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    // First of all: a SIGTERM or SIGINT from here on ends the command in order (see ejecutar).
    est::senales::instalar();
    // ... and one that waits on another terminal's lock or on the server is cut short.
    est::db::cancelarOperacionesAlRecibirSenal();
    // Reports and QR pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Run as root or from a timer there is no session folder; the toolkit wants one (and warns
    // on every run without it): a private one for this run, removed at the end.
    std::optional<QTemporaryDir> sesion;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        sesion.emplace();
        if (sesion->isValid()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sesion->path()));
        }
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
