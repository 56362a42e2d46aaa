// One terminal of the concurrent-closing test: closes the pending day of the database with
// the text receipt (written in a folder of its own) and prints "cerrado" when this terminal
// closed it, "otro" when another one had already done so.
#include "AvisosGrabados.h"
#include "cash/CierreCaja.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include "ServidorDePrueba.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "uso: cerrar_caja BASE" << std::endl;
        return 2;
    }
    const auto p = est::pruebas::loginDePrueba(QString::fromLocal8Bit(argv[1]));
    try {
        est::pruebas::AvisosGrabados avisos;
        avisos.respuestas.enqueue(true);
        est::RelojFijo reloj(QDateTime(QDate(2024, 3, 15), QTime(22, 0)));
        est::TGlobalPar global(est::db::Conexion::abrir(p), avisos, reloj);
        global.CargarValoresTrabajo();
        global.sesion().TipoReporte = 1;
        QTemporaryDir carpeta;
        est::Puertos puertos(global.ajustes());
        est::ImpresionTexto impresion(global, puertos, carpeta.path());
        est::CierreCaja cierre(global, impresion, nullptr, QString());
        cierre.buscarDiaPendiente();
        const auto r = cierre.cerrarDiaPendiente();
        std::cout << (r == est::CierreCaja::Resultado::Cerrado ? "cerrado" : "otro") << std::endl;
    } catch (const est::db::ErrorBD& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    return 0;
}
