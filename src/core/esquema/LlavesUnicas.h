#pragma once

#include <QStringList>

namespace est {

namespace db {
class Conexion;
}

// The unique keys that turn a race between terminals into a refusal the program can name: one
// open stay per vehicle (MOVIMIENTO.VEHID), one open stay per ticket code (MOVIMIENTO.VERIFI)
// and one instalment per contract and number (CONDET
// CONTRAID, CONSEC). A database that lacks a key first has the duplicates an older version let
// in repaired, in a transaction of its own, and then gets the key. Returns one line per repaired
// row, for the technician; empty when nothing needed repair. A key that cannot be created now
// (another terminal using the table) is tried again at the next start.
QStringList crearLlavesUnicas(db::Conexion& conexion);

} // namespace est
