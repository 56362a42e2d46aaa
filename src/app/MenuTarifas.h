#pragma once

namespace est {
class TGlobalPar;
namespace ui {
class TPrincipalP;
class SalidaVentana;
} // namespace ui

// "Tarifas Vigentes" under "Reportes": the tariff notice in the preview window, from which it
// is printed. No window of its own and no sign-in: it only reads the vehicle types.
void conectarTarifasVigentes(ui::TPrincipalP& principal, TGlobalPar& global,
                             ui::SalidaVentana& salida);

} // namespace est
