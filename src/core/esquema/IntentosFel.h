#pragma once

namespace est {

namespace db {
class Conexion;
}

// The table of electronic-invoice sendings whose outcome is not yet stored (FELINTENTO, see
// einvoice/IntentoEnvioFel.h), created when missing. A failure leaves the schema as it was.
void crearTablaIntentosFel(db::Conexion& conexion);

} // namespace est
