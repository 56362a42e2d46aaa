#pragma once

namespace est {

namespace db {
class Conexion;
}

// The cash received and the change given for an invoice (HISTOMOV.EFECTIVO, CAMBIO, pesos),
// so that a reprint shows the figures of the first receipt. Null on invoices made before.
void agregarPagoEnFactura(db::Conexion& conexion);

} // namespace est
