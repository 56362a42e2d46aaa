#pragma once

#include "AvisosGrabados.h"
#include "BaseAnual.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include <QTemporaryDir>
#include <memory>

namespace est::bench {

// The year database of crearBaseAnual, opened with the working values of a terminal, and a pool
// of its vehicles; built once for every benchmark of a program.
struct Lote {
    QTemporaryDir dir;
    pruebas::AvisosGrabados avisos;
    RelojFijo reloj{QDateTime(QDate(2024, 3, 15), QTime(8, 0))};
    std::unique_ptr<TGlobalPar> global;
    int siguienteVehiculo = 1;

    Lote();
    QString placa() { return QStringLiteral("P%1").arg(siguienteVehiculo++); }
};

Lote& lote();

} // namespace est::bench
