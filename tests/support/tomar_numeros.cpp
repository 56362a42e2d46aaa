// Takes N invoice numbers from the database given, one per line on stdout: one "terminal" of
// the multi-terminal counter test.
#include "core/ajustes/Contadores.h"
#include "core/db/Conexion.h"

#include "ServidorDePrueba.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "uso: tomar_numeros BASE N" << std::endl;
        return 2;
    }
    const auto p = est::pruebas::loginDePrueba(QString::fromLocal8Bit(argv[1]));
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
