#pragma once

#include <QString>

namespace est {
class TGlobalPar;
namespace ui {
class TPrincipalP;
class SalidaVentana;
class VentanasCatalogo;
} // namespace ui

// "Resumen de Ventas", "Facturación Mensual", "Estadisticas" and "Ventas por Tipo": modal
// report windows without a sign-in, each created on first use and kept.
void conectarReportes(ui::TPrincipalP& principal, TGlobalPar& global,
                      ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                      const QString& carpetaTrabajo);

} // namespace est
