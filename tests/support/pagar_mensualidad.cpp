// One terminal of the concurrent monthly-payment tests. Connects, prints "listo", waits for a
// line on its standard input (the test sends it once every terminal is ready), then for each
// PLACA:CONTRATO prepares the payment by cashier C1 (generating the instalments of a contract
// that has none) and pays the first unpaid instalment. Prints per contract "CONTRATO pagada"
// when this terminal's payment stood, "CONTRATO otra" when another terminal paid that
// instalment first (refused at the payment, or at the preparation as paid today); any other
// failure ends it with status 1.
#include "AvisosGrabados.h"
#include "cash/PagoMensualidad.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include "ServidorDePrueba.h"

#include <QCoreApplication>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::cerr << "uso: pagar_mensualidad BASE PLACA:CONTRATO..." << std::endl;
        return 2;
    }
    const auto p = est::pruebas::loginDePrueba(QString::fromLocal8Bit(argv[1]));
    try {
        est::pruebas::AvisosGrabados avisos;
        est::RelojFijo reloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        est::TGlobalPar global(est::db::Conexion::abrir(p), avisos, reloj);
        global.CargarValoresTrabajo();
        est::PagoMensualidad pago(global);
        std::cout << "listo" << std::endl;
        std::string arranque;
        std::getline(std::cin, arranque);
        for (int i = 2; i < argc; ++i) {
            const QStringList partes = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(':'));
            const auto cuota =
                pago.Preparar(QStringLiteral("C1"), partes.value(0), partes.value(1));
            const QString contrato = partes.value(1) + QLatin1Char(' ');
            if (!cuota && avisos.ultimo() == est::PagoMensualidad::textoPagadaHoy(
                                                 1, partes.value(1), QStringLiteral("00001"),
                                                 QStringLiteral("ANA"))) {
                std::cout << (contrato + QStringLiteral("otra")).toStdString() << std::endl;
                continue;
            }
            if (!cuota) {
                std::cerr << avisos.textos().join(QLatin1Char('|')).toStdString() << std::endl;
                return 1;
            }
            est::DestinoPago sinRecibo;
            if (pago.Pagar(*cuota, {est::Dinero::pesos(119000), {}, {}, false}, sinRecibo)) {
                std::cout << (contrato + QStringLiteral("pagada")).toStdString() << std::endl;
            } else if (avisos.ultimo() == est::PagoMensualidad::textoYaPagada(*cuota)) {
                std::cout << (contrato + QStringLiteral("otra")).toStdString() << std::endl;
            } else {
                std::cerr << avisos.textos().join(QLatin1Char('|')).toStdString() << std::endl;
                return 1;
            }
        }
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
