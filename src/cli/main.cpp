#include "Comandos.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("estacionadero-cli"));
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    QTextStream salida(stdout);
    salida.setEncoding(QStringConverter::Utf8);
    const int codigo = est::cli::ejecutar(argumentos, salida);
    salida.flush();
    return codigo;
}
