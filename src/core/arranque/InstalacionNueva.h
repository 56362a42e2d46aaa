#pragma once

namespace est {

class Avisos;
struct UbicacionInstalacion;

// First start of a terminal (`--crear-si-falta`): with no installation file, a local database
// is created in the data folder after asking for the administrator's password, and the
// installation file is written to point at it. When an installation file already points at a
// local database that is missing (a lost disk, a deleted folder), an empty database would
// start the invoice numbers again at 1, numbers already sent to DIAN: the operator is asked
// twice, told that risk, before one is created there. False when nothing usable was made.
bool prepararInstalacionNueva(const UbicacionInstalacion& ubicacion, Avisos& avisos);

} // namespace est
