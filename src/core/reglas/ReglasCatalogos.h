#pragma once

#include "core/reglas/ReglaTabla.h"

#include <QDate>

namespace est {

namespace db {
class Conexion;
}

// The description of each editable table: checks, audit rows, delete texts and special rules.
ReglaTabla reglaTipoVehi();
ReglaTabla reglaMarca();
ReglaTabla reglaCiudane();
ReglaTabla reglaTerceros();
ReglaTabla reglaVehiculo();
ReglaTabla reglaUsuarios();
ReglaTabla reglaCajero();
ReglaTabla reglaContrato();
ReglaTabla reglaConDet();
// The open stays (vehicles inside) and the finished ones (invoices, never deleted).
ReglaTabla reglaMovimiento();
ReglaTabla reglaHistorico();

// The monthly instalments of a contract: nothing when it already has some; otherwise one per
// whole 30 days of the period, numbered from 1, each 30 days long and starting 31 days after
// the previous one. Returns how many were created.
int GenerarMensualidades(db::Conexion& conexion, qlonglong contraid, const QDate& inicio,
                         const QDate& fin);

// "abc" + 34 dots + the last two characters: how a portal token is shown.
QString MascaraToken(const QString& token);

// A date value of a record (date, timestamp or dd/mm/yyyy text); invalid when empty.
QDate fechaDe(const QVariant& valor);

} // namespace est
