#include "app/MenuReportes.h"

#include "app/AbrirVentana.h"
#include "ui/cash/TFactMen.h"
#include "ui/cash/TRepEstadistica.h"
#include "ui/cash/TVenMen.h"
#include "ui/cash/TVenTipo.h"
#include "ui/parking/TVehiculo.h"
#include "ui/parking/VentanasCatalogo.h"

namespace est {

void conectarReportes(ui::TPrincipalP& principal, TGlobalPar& global,
                      ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                      const QString& carpetaTrabajo) {
    abrirVentana<ui::TVenMen>(principal, QStringLiteral("Resumen de Ventas"), global, salida,
                              carpetaTrabajo);
    abrirVentana<ui::TFactMen>(principal, QString::fromUtf8("Facturación Mensual"), global, salida,
                               carpetaTrabajo, [&ventanas](ui::TFactMen& v) {
                                   v.fijarSelector([&ventanas](const QString& placa) {
                                       return ventanas.vehiculo().seleccionar(placa);
                                   });
                               });
    abrirVentana<ui::TRepEstadistica>(principal, QStringLiteral("Estadisticas"), global, salida,
                                      carpetaTrabajo);
    abrirVentana<ui::TVenTipo>(principal, QStringLiteral("Ventas por Tipo"), global, salida,
                               carpetaTrabajo);
}

} // namespace est
