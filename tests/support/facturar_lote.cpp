// One "terminal" of the multi-terminal billing test: registers N vehicles of its own, then
// enters and invoices each of them (entry 08:00, exit 10:00 of the operating day).
#include "AvisosGrabados.h"
#include "Cambio.h"
#include "Facturacion.h"
#include "Reloj.h"
#include "TGlobalPar.h"
#include "Tarifa.h"

#include "ServidorDePrueba.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::cerr << "uso: facturar_lote BASE N PREFIJO_PLACA CAJEROID" << std::endl;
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
        global.CargarValoresTrabajo();
        est::Facturacion facturacion(global);
        for (int i = 0; i < n; ++i) {
            global.conexion().ejecutar(
                QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                               "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) FROM "
                               "MARCA) FROM RDB$DATABASE"),
                {prefijo + QString::number(i)});
        }
        for (int i = 0; i < n; ++i) {
            reloj.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
            auto placa = facturacion.BuscarPlaca(prefijo + QString::number(i));
            facturacion.RegistrarEntrada(placa.vehiculo->vehid, false);
        }
        for (int i = 0; i < n; ++i) {
            reloj.fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
            auto placa = facturacion.BuscarPlaca(prefijo + QString::number(i));
            est::DatosEstadia paraTarifa;
            est::DatosFactura datos;
            datos.estadia =
                facturacion.PrepararSalida(*placa.vehiculo, *placa.estadia, &paraTarifa);
            const auto r =
                est::Tarifa(global.conexion(), global.varios(), avisos).CalcularTarifa(paraTarifa);
            datos.captions = r.captions;
            datos.liquidacion = r.liquidacion;
            std::cout << facturacion.Facturar(datos).numero.toStdString() << '\n';
        }
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
