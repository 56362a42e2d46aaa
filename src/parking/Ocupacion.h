#pragma once

#include <QJsonArray>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

namespace est {

namespace db {
class Conexion;
class Transaccion;
} // namespace db

// The spaces of one vehicle type: its capacity (TIPOVEHI.CUPOS; 0 when none is set, and then
// the type is never full) and the vehicles of that type inside, counted from the open stays
// every time (never a counter kept aside, which could drift from the stays).
struct OcupacionTipo {
    qlonglong tipvehid = 0;
    QString codigo;
    QString descripcion;
    int cupos = 0;
    int ocupados = 0;

    bool conCupos() const { return cupos > 0; }
    // Never below 0: a lot that only warns may hold more vehicles than spaces.
    int libres() const { return conCupos() ? std::max(0, cupos - ocupados) : 0; }
    bool lleno() const { return conCupos() && ocupados >= cupos; }
};

// Every vehicle type, ordered by code, with its vehicles inside: one query whose cost follows
// the stays inside, not the vehicles or the invoices of the year.
std::vector<OcupacionTipo> leerOcupacion(db::Conexion& conexion);

// Inside the entry's transaction, before its insert: the type of the vehicle with its count
// (nullopt when the type has no capacity). With `rechazaLleno` the type's lock row is taken
// first, so two terminals entering the last space of a type run one after the other (the
// second, retried after the first commits, counts the first's vehicle), and a full type throws
// EntradaRechazada. The lock row is created on first use through `conexion` (its own commit).
std::optional<OcupacionTipo> revisarCupoEntrada(db::Transaccion& t, db::Conexion& conexion,
                                                qlonglong vehid, bool rechazaLleno);

// "No hay cupo para CARRO: 20 vehículos dentro de 20 cupos." (refused) and
// "Cupo lleno para CARRO: 21 vehículos dentro de 20 cupos." (registered anyway); `ocupados`
// are the vehicles inside after the entry when it was registered.
QString textoCupoRechazado(const OcupacionTipo& o);
QString textoCupoExcedido(const OcupacionTipo& o);

// The occupancy as a text table (code, description, spaces, inside, free; "-" for a type
// without capacity) and as JSON (cupos and libres null for such a type).
QString tablaOcupacion(const std::vector<OcupacionTipo>& tipos);
QJsonArray jsonOcupacion(const std::vector<OcupacionTipo>& tipos);

} // namespace est
