#pragma once

namespace est::db {
class Conexion;
}

namespace est {

// The shifts of command-line cashiers (TurnoCajero): one row per cashier with the hash of the
// shift's token, its operating day and its expiry. Created when missing. No foreign key:
// adding one would need CAJERO to itself while other terminals work; the sign-in joins CAJERO,
// so the row of a removed cashier is inert.
void crearTablaTurnos(db::Conexion& conexion);

} // namespace est
