#pragma once

#include <QString>

namespace est {
class TGlobalPar;
namespace ui {
class TPrincipalP;
class SalidaVentana;
} // namespace ui

// "Cerrar Caja", "Arqueo de Caja" and "Reimprimir Cierre": modal windows without a sign-in,
// each created on first use and kept.
void conectarCaja(ui::TPrincipalP& principal, TGlobalPar& global, ui::SalidaVentana& salida,
                  const QString& carpetaTrabajo);

} // namespace est
