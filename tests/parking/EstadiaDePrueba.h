#pragma once

#include "core/db/Conexion.h"

#include <QString>

namespace est::pruebas {

// One vehicle with its owner, type, brand and cashier, an open stay with ticket code
// kVerifi, and its finished invoice (HISTOMOV 71, VENTAS 71); every row has id 71.
inline const QString kVerifi = QStringLiteral("7286409015140509-C1");
void sembrarEstadia(db::Conexion& c);

} // namespace est::pruebas
