#pragma once

#include <functional>

namespace est {
class Instalacion;
class TGlobalPar;
namespace ui {
class TPrincipalP;
}

// "Generar a Contabilidad": behind the administrator's password (it writes to the accounting
// database of the suite), the posting window, created on first use and kept. The accounting
// database is reached with the installation's database login.
void conectarContabilidad(ui::TPrincipalP& principal, TGlobalPar& global,
                          const Instalacion& instalacion, std::function<bool()> administrador);

} // namespace est
