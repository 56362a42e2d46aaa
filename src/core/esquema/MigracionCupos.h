#pragma once

namespace est {

namespace db {
class Conexion;
}

// The capacity of each vehicle type (TIPOVEHI.CUPOS: spaces of the lot for that type; empty or
// 0, no limit) and one lock row per type (CUPOTIPO) that the entries of a full type serialise
// on when the lot refuses them. Adds only what is missing; a failure leaves the schema as it was.
void agregarCuposPorTipo(db::Conexion& conexion);

} // namespace est
