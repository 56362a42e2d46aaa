#include "core/reglas/EstadiaManual.h"

#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"

namespace est {

namespace {

const QString kVehiculo =
    QStringLiteral("SELECT T.CEDULA, T.NOMBRE, TV.DESCRIP AS TIPO, M.DESCRIP AS MARCA, V.LINEA "
                   "FROM VEHICULO V LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                   "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
                   "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID WHERE ");

std::optional<VehiculoEstadia> vehiculo(db::Conexion& conexion, const QString& condicion,
                                        const QVariant& valor) {
    const auto f = conexion.primera(kVehiculo + condicion, {valor});
    if (!f) {
        return std::nullopt;
    }
    return VehiculoEstadia{f->texto(QStringLiteral("CEDULA")) + QStringLiteral(" - ") +
                               f->texto(QStringLiteral("NOMBRE")),
                           f->texto(QStringLiteral("TIPO")) + QLatin1Char(' ') +
                               f->texto(QStringLiteral("MARCA")) + QLatin1Char(' ') +
                               f->texto(QStringLiteral("LINEA"))};
}

} // namespace

QString codigoEstadiaManual(TGlobalPar& global, const QVariant& fecha, const QString& hora) {
    const QString h = hora.trimmed();
    return global.CodigoVerificacion(fechaDe(fecha), h.size() == 5 ? h + QStringLiteral(":00") : h);
}

std::optional<VehiculoEstadia> vehiculoPorPlaca(db::Conexion& conexion, const QString& placa) {
    return vehiculo(conexion, QStringLiteral("V.PLACA = ?"), placa.trimmed().toUpper());
}

std::optional<VehiculoEstadia> vehiculoPorId(db::Conexion& conexion, const QVariant& vehid) {
    return vehiculo(conexion, QStringLiteral("V.VEHID = ?"), vehid);
}

QString cajeroPorId(db::Conexion& conexion, const QVariant& cajeroid) {
    const auto f = conexion.primera(
        QStringLiteral("SELECT CODIGO, NOMBRE FROM CAJERO WHERE CAJEROID = ?"), {cajeroid});
    return f ? f->texto(0) + QLatin1Char(' ') + f->texto(1) : QString();
}

} // namespace est
