#pragma once

namespace est {

namespace db {
class Conexion;
}

// What a setting's value (VARIOS.CONTENIDO) holds, in characters: a whole path of this
// platform (the database, the accounting suite's base, a certificate file) fits.
inline constexpr int kLargoValorVarios = 1024;

// Widens VARIOS.CONTENIDO (100 characters in older databases) to kLargoValorVarios.
void ensancharValoresVarios(db::Conexion& conexion);

} // namespace est
