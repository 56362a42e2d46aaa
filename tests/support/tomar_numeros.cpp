// Takes N invoice numbers from the database given, one per line on stdout: one "terminal" of
// the multi-terminal counter test.
#include "Contadores.h"
#include "db/Conexion.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "uso: tomar_numeros BASE N" << std::endl;
        return 2;
    }
    est::db::ParametrosConexion p;
    p.baseDatos = QString::fromLocal8Bit(argv[1]);
    p.usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    p.clave = qEnvironmentVariable("ISC_PASSWORD");
    try {
        auto conexion = est::db::Conexion::abrir(p);
        est::Contadores contadores(*conexion);
        const int n = std::atoi(argv[2]);
        for (int i = 0; i < n; ++i) {
            std::cout << contadores.SiguienteFactura().toStdString() << '\n';
        }
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
