#pragma once

#include <functional>

namespace est {
class TDatosPar;
namespace ui {
class TPrincipalP;
class VentanasCatalogo;
class SalidaVentana;
} // namespace ui

// "Movimiento de Vehículos" (behind the administrator's password) and "Mov. Historico": the
// history is a maximised child of the main window, opened when the main window is shown; the
// menu item shows that same window again. Returns what reloads the history (when open), so
// that an invoice just made shows in it.
std::function<void()> conectarEstadias(ui::TPrincipalP& principal, TDatosPar& datos,
                                       ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida);

} // namespace est
