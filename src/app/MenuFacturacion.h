#pragma once

#include <QString>

namespace est {
class TGlobalPar;
namespace ui {
class TPrincipalP;
class VentanasCatalogo;
class SalidaVentana;
} // namespace ui

// "Facturación Diaria": after the cashier's sign-in and the operating-day checks, the billing
// window (created on first use and kept), with its printing, cash drawer, quick registration
// and electronic sending.
void conectarFacturacion(ui::TPrincipalP& principal, TGlobalPar& global,
                         ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                         const QString& carpetaTrabajo);

} // namespace est
