#pragma once

#include <QString>

namespace est {

class TGlobalPar;
namespace ui {
class TPrincipalP;
class VentanasCatalogo;
class SalidaVentana;
} // namespace ui

// "Contratos" (after the cashier's password) and "Pagos Mensuales" (no guard).
void conectarContratos(ui::TPrincipalP& principal, TGlobalPar& global,
                       ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                       const QString& carpetaTrabajo);

} // namespace est
