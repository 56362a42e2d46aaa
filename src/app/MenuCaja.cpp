#include "app/MenuCaja.h"

#include "app/AbrirVentana.h"
#include "ui/cash/TArqueo.h"
#include "ui/cash/TReimpcierre.h"
#include "ui/cash/Tcierrecaja.h"

namespace est {

void conectarCaja(ui::TPrincipalP& principal, TGlobalPar& global, ui::SalidaVentana& salida,
                  const QString& carpetaTrabajo) {
    abrirVentana<ui::Tcierrecaja>(principal, QStringLiteral("Cerrar Caja"), global, salida,
                                  carpetaTrabajo);
    abrirVentana<ui::TArqueo>(principal, QStringLiteral("Arqueo de Caja"), global, salida,
                              carpetaTrabajo);
    abrirVentana<ui::TReimpcierre>(principal, QStringLiteral("Reimprimir Cierre"), global, salida,
                                   carpetaTrabajo);
}

} // namespace est
