#pragma once

#include "core/db/Conexion.h"

#include <QString>
#include <memory>

namespace est {

// A new installation database: the base DDL, the migration, the indexes of the program's
// lookups, and the rows the daily flow needs (brand "00", the final consumer, the
// administrator, user 1, with the password chosen at creation).
std::unique_ptr<db::Conexion> crearBaseDatos(const db::ParametrosConexion& parametros,
                                             const QString& claveAdministrador);

} // namespace est
