#pragma once

#include <QString>
#include <functional>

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
// and electronic sending. `refrescarHistorico` runs after every invoice, `ocupacionCambiada`
// after every entry and exit.
void conectarFacturacion(ui::TPrincipalP& principal, TGlobalPar& global,
                         ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                         const QString& carpetaTrabajo,
                         std::function<void()> refrescarHistorico = {},
                         std::function<void()> ocupacionCambiada = {});

} // namespace est
