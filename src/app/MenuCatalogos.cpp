#include "app/MenuCatalogos.h"

#include "ui/core/TPrincipalP.h"
#include "ui/parking/TCajeros.h"
#include "ui/parking/TCiudane.h"
#include "ui/parking/TMarca.h"
#include "ui/parking/TTerceros.h"
#include "ui/parking/TTipoVehi.h"
#include "ui/parking/TUsuarios.h"
#include "ui/parking/TVehiculo.h"
#include "ui/parking/VentanasCatalogo.h"

namespace est {

void conectarCatalogos(ui::TPrincipalP& principal, ui::VentanasCatalogo& v) {
    principal.abrirCon(QStringLiteral("Vehículos"), [&v] { v.vehiculo().abrir(); });
    // The types hold the prices: changed only with the administrator's password, as on the
    // command line.
    principal.abrirCon(QStringLiteral("Tipos de Vehículo"), [&v] {
        if (v.administrador()) {
            v.tipoVehi().abrir();
        }
    });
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
