#include "parking/ConsultasImpresion.h"

#include "core/db/Conexion.h"

namespace est {

// Vehicles of older installations may have no owner row yet: the owner is an outer join so
// that their ticket still prints.
db::Filas consultaTique(db::Conexion& conexion, const QString& verifi) {
    return conexion.consultar(
        QStringLiteral(
            "SELECT M.FECHAINI, M.HORAINI, T.DESCRIP AS TIPO, V.PLACA, V.LINEA, V.MODELO, "
            "TER.CEDULA, TER.NOMBRE, MA.DESCRIP, C.CODIGO, C.NOMBRE AS NOMC, T.TIPOFACT, "
            "T.TARIFMINUTO, T.TARIFDIA "
            "FROM MOVIMIENTO M "
            "JOIN VEHICULO V ON V.VEHID = M.VEHID "
            "JOIN TIPOVEHI T ON T.TIPVEHID = V.TIPVEHID "
            "JOIN MARCA MA ON MA.MARCAID = V.MARCAID "
            "LEFT JOIN TERCEROS TER ON TER.TERID = V.TERID "
            "LEFT JOIN CAJERO C ON C.CAJEROID = M.CAJEROID "
            "WHERE M.VERIFI = ?"),
        {verifi});
}

db::Filas consultaFacturaSalida(db::Conexion& conexion, const QString& placa,
                                const QString& verifi) {
    return conexion.consultar(
        QStringLiteral("SELECT H.VALOR, H.TOTAL, H.CONS, T.DESCRIP AS TIPO, V.PLACA, V.LINEA, "
                       "V.MODELO, TER.CEDULA, TER.NOMBRE, MA.DESCRIP, H.SUBTOTAL, H.IVA, H.HMOVID, "
                       "H.RECARGO, T.TIPOFACT, H.SUBTOTALADI, H.IVAADI "
                       "FROM HISTOMOV H "
                       "JOIN VEHICULO V ON V.VEHID = H.VEHID "
                       "JOIN TIPOVEHI T ON T.TIPVEHID = V.TIPVEHID "
                       "JOIN MARCA MA ON MA.MARCAID = V.MARCAID "
                       "LEFT JOIN TERCEROS TER ON TER.TERID = V.TERID "
                       "WHERE V.PLACA = ? AND H.VERIFI = ?"),
        {placa, verifi});
}

} // namespace est
