// One "terminal" of the multi-terminal billing test: registers N vehicles of its own, then
// enters and invoices each of them (entry 08:00, exit 10:00 of the operating day). Like a
// billing window left open, it keeps the operating day it read at the start; DIA makes it hold
// that day instead, and MINUTOS changes the length of the stays (within the minimum time they
// are invoiced at 0). One line per exit: the invoice number, or "rechazada" when the exit was
// refused (the day closed meanwhile).
#include "AvisosGrabados.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/Cambio.h"
#include "parking/Facturacion.h"
#include "parking/SalidaRechazada.h"
#include "parking/Tarifa.h"

#include "ServidorDePrueba.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5 || argc > 7) {
        std::cerr << "uso: facturar_lote BASE N PREFIJO_PLACA CAJEROID [DIA [MINUTOS]]"
                  << std::endl;
        return 2;
    }
    const auto p = est::pruebas::loginDePrueba(QString::fromLocal8Bit(argv[1]));
    const int n = std::atoi(argv[2]);
    const QString prefijo = QString::fromLocal8Bit(argv[3]);
    try {
        est::pruebas::AvisosGrabados avisos;
        const QDate dia = argc > 5 ? QDate::fromString(QString::fromLocal8Bit(argv[5]),
                                                       QStringLiteral("dd/MM/yyyy"))
                                   : QDate(2024, 3, 15);
        const int minutos = argc > 6 ? std::atoi(argv[6]) : 120;
        est::RelojFijo reloj(QDateTime(dia, QTime(8, 0)));
        est::TGlobalPar global(est::db::Conexion::abrir(p), avisos, reloj);
        global.sesion().CajeroActual = QString::fromLocal8Bit(argv[4]);
        global.CargarValoresTrabajo();
        if (argc > 5) {
            global.sesion().DiaOperativo = QString::fromLocal8Bit(argv[5]);
        }
        est::Facturacion facturacion(global);
        for (int i = 0; i < n; ++i) {
            global.conexion().ejecutar(
                QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                               "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) FROM "
                               "MARCA) FROM RDB$DATABASE"),
                {prefijo + QString::number(i)});
        }
        for (int i = 0; i < n; ++i) {
            reloj.fijar(QDateTime(dia, QTime(8, 0)));
            auto placa = facturacion.BuscarPlaca(prefijo + QString::number(i));
            facturacion.RegistrarEntrada(placa.vehiculo->vehid, false);
        }
        for (int i = 0; i < n; ++i) {
            reloj.fijar(QDateTime(dia, QTime(8, 0)).addSecs(minutos * 60));
            auto placa = facturacion.BuscarPlaca(prefijo + QString::number(i));
            est::DatosEstadia paraTarifa;
            est::DatosFactura datos;
            datos.estadia =
                facturacion.PrepararSalida(*placa.vehiculo, *placa.estadia, &paraTarifa);
            const auto r =
                est::Tarifa(global.conexion(), global.ajustes(), avisos).CalcularTarifa(paraTarifa);
            datos.cifras = r.cifras;
            datos.liquidacion = r.liquidacion;
            try {
                std::cout << facturacion.Facturar(datos).numero.toStdString() << std::endl;
            } catch (const est::SalidaRechazada&) {
                std::cout << "rechazada" << std::endl;
            }
        }
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
