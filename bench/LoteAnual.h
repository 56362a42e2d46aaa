#pragma once

#include "AvisosGrabados.h"
#include "Reloj.h"
#include "TGlobalPar.h"

#include <QTemporaryDir>
#include <memory>

namespace est::bench {

inline constexpr int kDias = 365;
inline constexpr int kFacturasPorDia = 820; // about 300,000 invoices in the year
inline constexpr int kVehiculos = 20000;

// One year of invoices (days from 01/01/2023, all closed, 820 invoices each, prefix "FE")
// and a pool of vehicles, built once for every benchmark of a program.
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
