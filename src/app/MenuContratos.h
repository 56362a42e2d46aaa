#pragma once

#include <QString>
#include <functional>

namespace est {

class TGlobalPar;
namespace ui {
class TPrincipalP;
class VentanasCatalogo;
class SalidaVentana;
} // namespace ui

// "Contratos" (after the cashier's password) and "Pagos Mensuales" (no guard);
// `refrescarHistorico` runs after every invoice of a payment.
void conectarContratos(ui::TPrincipalP& principal, TGlobalPar& global,
                       ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                       const QString& carpetaTrabajo, std::function<void()> refrescarHistorico);

} // namespace est
