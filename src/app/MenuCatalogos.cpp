#include "MenuCatalogos.h"

#include "core/TPrincipalP.h"
#include "parking/TCatalogos.h"
#include "parking/TTipoVehi.h"
#include "parking/TVehiculo.h"
#include "parking/VentanasCatalogo.h"

namespace est {

void conectarCatalogos(ui::TPrincipalP& principal, ui::VentanasCatalogo& v) {
    principal.abrirCon(QStringLiteral("Vehículos"), [&v] { v.vehiculo().abrir(); });
    principal.abrirCon(QStringLiteral("Tipos de Vehículo"), [&v] { v.tipoVehi().abrir(); });
    principal.abrirCon(QStringLiteral("Marcas"), [&v] { v.marca().abrir(); });
    principal.abrirCon(QStringLiteral("Ciudades"), [&v] { v.ciudane().abrir(); });
    principal.abrirCon(QStringLiteral("Usuarios"), [&v] {
        if (v.administrador()) {
            v.usuarios().abrir();
        }
    });
    principal.abrirCon(QStringLiteral("Cajeros"), [&v] {
        if (v.administrador()) {
            v.cajeros().abrir();
        }
    });
    principal.abrirCon(QStringLiteral("Terceros"), [&v] {
        if (v.cajero()) {
            v.terceros().abrir();
        }
    });
}

} // namespace est
