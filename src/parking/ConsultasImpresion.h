#pragma once

#include "core/db/Fila.h"

#include <QString>

namespace est::db {
class Conexion;
}

namespace est {

// The entry ticket's row: the open stay with the ticket code, its vehicle, type, brand, owner
// and entry cashier. Columns FECHAINI, HORAINI, TIPO, PLACA, LINEA, MODELO, CEDULA, NOMBRE,
// DESCRIP (brand), CODIGO and NOMC (cashier).
db::Filas consultaTique(db::Conexion& conexion, const QString& verifi);

// The invoice just written for a plate and a ticket code, with VALOR, TOTAL, CONS, TIPO,
// PLACA, LINEA, MODELO, CEDULA, NOMBRE, DESCRIP, SUBTOTAL, IVA and HMOVID.
db::Filas consultaFacturaSalida(db::Conexion& conexion, const QString& placa,
                                const QString& verifi);

} // namespace est
