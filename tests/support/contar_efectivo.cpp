// One terminal of the concurrent cash-count test: prints "listo" once connected, waits for a
// line on its standard input, then stores the count of cashier CODIGO (text receipt in a folder
// of its own) and prints "contado" and the amount counted.
//
//   contar_efectivo BASE CODIGO PIEZAS
#include "cash/ArqueoCaja.h"

#include "TerminalDeCaja.h"

#include <QCoreApplication>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::cerr << "uso: contar_efectivo BASE CODIGO PIEZAS" << std::endl;
        return 2;
    }
    const auto conteo = est::leerConteo(QString::fromLocal8Bit(argv[3]));
    if (!conteo.conteo) {
        std::cerr << conteo.error.toStdString() << std::endl;
        return 2;
    }
    try {
        est::pruebas::TerminalDeCaja caja(QString::fromLocal8Bit(argv[1]),
                                          QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
        est::ArqueoCaja arqueo(caja.global, *caja.impresion, nullptr, QString());
        arqueo.contar(est::Dinero(), *conteo.conteo);
        std::cout << "listo" << std::endl;
        std::string linea;
        std::getline(std::cin, linea);
        if (arqueo.imprimir(QString::fromLocal8Bit(argv[2])) !=
            est::ArqueoCaja::Resultado::Impreso) {
            std::cerr << caja.avisos.textos().join(QLatin1Char('\n')).toStdString() << std::endl;
            return 1;
        }
        std::cout << "contado " << arqueo.cuadre->contado.aDouble() << std::endl;
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
