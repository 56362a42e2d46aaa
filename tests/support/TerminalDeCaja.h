#pragma once

// One cash terminal of the multi-terminal test programs: a connection to a server database with
// a terminal's working values, a fixed clock, recorded messages (each confirmation answered
// yes) and the text receipt written in a folder of its own.
#include "AvisosGrabados.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include "ServidorDePrueba.h"

#include <QTemporaryDir>
#include <memory>

namespace est::pruebas {

struct TerminalDeCaja {
    TerminalDeCaja(const QString& base, const QDateTime& ahora)
        : reloj(ahora), global(db::Conexion::abrir(loginDePrueba(base)), avisos, reloj) {
        avisos.respuestas.enqueue(true);
        global.CargarValoresTrabajo();
        global.sesion().TipoReporte = 1;
        puertos = std::make_unique<Puertos>(global.ajustes());
        impresion = std::make_unique<ImpresionTexto>(global, *puertos, carpeta.path());
    }

    AvisosGrabados avisos;
    RelojFijo reloj;
    TGlobalPar global;
    QTemporaryDir carpeta;
    std::unique_ptr<Puertos> puertos;
    std::unique_ptr<ImpresionTexto> impresion;
};

} // namespace est::pruebas
