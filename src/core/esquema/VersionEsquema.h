#pragma once

#include <QString>
#include <optional>

namespace est {

namespace db {
class Conexion;
}

// The schema version this program brings a database to. Raise it with every migration step
// that an older program could not work beside (a column it would not fill, a key it would
// break), so that older terminals stop instead of billing against the newer schema.
inline constexpr int kVersionEsquema = 1;

// The database's schema version: the highest recorded, 0 when none is (older databases).
int leerVersionEsquema(db::Conexion& conexion);

// Records kVersionEsquema when the database holds a lower one. Each upgrade adds its own row
// (version, program version, time), so terminals upgrading at once cannot conflict.
void registrarVersionEsquema(db::Conexion& conexion);

// The operator's message when the database's schema is newer than this program's, else
// nullopt: such a program must not bill against it.
std::optional<QString> esquemaNoAdmitido(db::Conexion& conexion);

} // namespace est
