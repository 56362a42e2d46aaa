#pragma once

namespace est::db {
class Conexion;
}

namespace est {

// The cash a cashier counted on an operating day (ARQUEOCONTADO): one row per cashier and day
// with the opening float, the count of each bill and coin, what was expected and what was
// counted at that moment. Created when missing. No foreign key to CAJERO: adding one would need
// that table to itself while other terminals work; every read joins CAJERO.
void crearTablaArqueoContado(db::Conexion& conexion);

} // namespace est
