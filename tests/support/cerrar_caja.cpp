// One terminal of the concurrent-closing test: closes the pending day of the database with
// the text receipt (written in a folder of its own) and prints "cerrado" when this terminal
// closed it, "otro" when another one had already done so.
#include "cash/CierreCaja.h"

#include "TerminalDeCaja.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "uso: cerrar_caja BASE" << std::endl;
        return 2;
    }
    try {
        est::pruebas::TerminalDeCaja caja(QString::fromLocal8Bit(argv[1]),
                                          QDateTime(QDate(2024, 3, 15), QTime(22, 0)));
        est::CierreCaja cierre(caja.global, *caja.impresion, nullptr, QString());
        cierre.buscarDiaPendiente();
        const auto r = cierre.cerrarDiaPendiente();
        std::cout << (r == est::CierreCaja::Resultado::Cerrado ? "cerrado" : "otro") << std::endl;
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
