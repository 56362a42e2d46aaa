#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace est {

class TGlobalPar;
namespace db {
class Conexion;
}

// The ticket code of a stay typed by hand, recomputed from its entry date and time for the
// signed-in cashier. The time column holds "HH:MM"; the code is computed on "HH:MM:00".
QString codigoEstadiaManual(TGlobalPar& global, const QVariant& fecha, const QString& hora);

// What the stay windows show of a vehicle: the owner ("cedula - nombre") and its type, brand
// and line separated by single blanks.
struct VehiculoEstadia {
    QString propietario;
    QString descripcion;
};
std::optional<VehiculoEstadia> vehiculoPorPlaca(db::Conexion& conexion, const QString& placa);
std::optional<VehiculoEstadia> vehiculoPorId(db::Conexion& conexion, const QVariant& vehid);

// "CODIGO NOMBRE" of a cashier by id; empty when there is none.
QString cajeroPorId(db::Conexion& conexion, const QVariant& cajeroid);

} // namespace est
