// One terminal of the concurrent monthly-payment test: prepares the payment of contract C-1 of
// ABC123 by cashier C1, waits until the moment given (every terminal has prepared by then),
// then pays. Prints "pagada" when this terminal's payment stood, "otra" when another terminal
// paid the instalment first.
#include "AvisosGrabados.h"
#include "cash/PagoMensualidad.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include "ServidorDePrueba.h"

#include <QCoreApplication>
#include <QThread>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "uso: pagar_mensualidad BASE MOMENTO_MS" << std::endl;
        return 2;
    }
    const auto p = est::pruebas::loginDePrueba(QString::fromLocal8Bit(argv[1]));
    const qint64 momento = QByteArray(argv[2]).toLongLong();
    try {
        est::pruebas::AvisosGrabados avisos;
        est::RelojFijo reloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        est::TGlobalPar global(est::db::Conexion::abrir(p), avisos, reloj);
        global.CargarValoresTrabajo();
        est::PagoMensualidad pago(global);
        const auto cuota =
            pago.Preparar(QStringLiteral("C1"), QStringLiteral("ABC123"), QStringLiteral("C-1"));
        if (!cuota) {
            std::cerr << avisos.textos().join(QLatin1Char('|')).toStdString() << std::endl;
            return 1;
        }
        const qint64 espera = momento - QDateTime::currentMSecsSinceEpoch();
        if (espera > 0) {
            QThread::msleep(static_cast<unsigned long>(espera));
        }
        est::DestinoPago sinRecibo;
        if (pago.Pagar(*cuota, {119000, 0, 0, false}, sinRecibo)) {
            std::cout << "pagada" << std::endl;
        } else if (avisos.ultimo() == est::PagoMensualidad::textoYaPagada(*cuota)) {
            std::cout << "otra" << std::endl;
        } else {
            std::cerr << avisos.textos().join(QLatin1Char('|')).toStdString() << std::endl;
            return 1;
        }
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
