#pragma once

namespace est {

// What a setting's value (VARIOS.CONTENIDO) holds, in characters: a whole path of this
// platform (the database, the accounting suite's base, a certificate file) fits. Older
// databases have 100; the migration widens the column.
inline constexpr int kLargoValorVarios = 1024;

} // namespace est
