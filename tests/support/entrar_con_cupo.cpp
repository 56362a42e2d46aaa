// One terminal of the capacity test: registers N vehicles of the first vehicle type, then
// tries the entry of each at once. One line per entry: "dentro", or "lleno" and the refusal's
// text when the type was full.
#include "AvisosGrabados.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/EntradaRechazada.h"
#include "parking/Facturacion.h"

#include "ServidorDePrueba.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::cerr << "uso: entrar_con_cupo BASE N PREFIJO_PLACA CAJEROID" << std::endl;
        return 2;
    }
    const auto p = est::pruebas::loginDePrueba(QString::fromLocal8Bit(argv[1]));
    const int n = std::atoi(argv[2]);
    const QString prefijo = QString::fromLocal8Bit(argv[3]);
    try {
        est::pruebas::AvisosGrabados avisos;
        est::RelojFijo reloj(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        est::TGlobalPar global(est::db::Conexion::abrir(p), avisos, reloj);
        global.sesion().CajeroActual = QString::fromLocal8Bit(argv[4]);
        for (int i = 0; i < n; ++i) {
            global.conexion().ejecutar(
                QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                               "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) FROM "
                               "MARCA) FROM RDB$DATABASE"),
                {prefijo + QString::number(i)});
        }
        est::Facturacion facturacion(global);
        for (int i = 0; i < n; ++i) {
            const auto placa = facturacion.BuscarPlaca(prefijo + QString::number(i));
            try {
                facturacion.RegistrarEntrada(placa.vehiculo->vehid, false);
                std::cout << "dentro" << std::endl;
            } catch (const est::EntradaRechazada& e) {
                std::cout << "lleno " << e.texto().toStdString() << std::endl;
            }
        }
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
