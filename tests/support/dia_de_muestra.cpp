// A database to try the windows on by hand (and to take screenshots of them): the day of
// sembrarDia on today's date, in a folder with its installation file. Start the program in
// that folder; the administrator's password is ADMIN1, the cashier C1 with CAJA1.
#include "AjustesPorClave.h"
#include "AvisosGrabados.h"
#include "BaseDePrueba.h"
#include "DiaDePrueba.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "uso: dia_de_muestra CARPETA" << std::endl;
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    const QString base = carpeta.filePath(QStringLiteral("estacionadero.fdb"));
    try {
        est::RelojFijo reloj(QDateTime(QDate::currentDate(), QTime(7, 0)));
        est::pruebas::AvisosGrabados avisos;
        est::TGlobalPar global(est::pruebas::crearBaseNueva(base), avisos, reloj);
        est::pruebas::sembrarDia(global, reloj, QDate::currentDate());
        for (const auto& [clave, valor] : {std::pair{"GEmpresa", "PARQUEADERO EL CENTRO S.A.S."},
                                           {"GNit", "900123456-7"},
                                           {"GElinuno", "CALLE 45 # 12-34"},
                                           {"GElindos", "BUCARAMANGA"},
                                           {"GPlinuno", "GRACIAS POR SU VISITA"}}) {
            est::pruebas::grabarAjuste(global.ajustes(), QString::fromLatin1(clave),
                                       QString::fromLatin1(valor));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    QFile inf(carpeta.filePath(QStringLiteral("BDESTACIONADERO.inf")));
    if (!inf.open(QIODevice::WriteOnly)) {
        return 1;
    }
    inf.write("RUTABD=" + base.toLocal8Bit() + "\n");
    std::cout << base.toStdString() << std::endl;
    return 0;
}
