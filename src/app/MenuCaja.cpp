#include "MenuCaja.h"

#include "TGlobalPar.h"
#include "cash/TArqueo.h"
#include "cash/TReimpcierre.h"
#include "cash/Tcierrecaja.h"
#include "core/TPrincipalP.h"
#include "report/SalidaVentana.h"

#include <QCoreApplication>
#include <memory>

namespace est {

namespace {

template <typename Ventana>
void abrirVentana(ui::TPrincipalP& principal, const QString& titulo, TGlobalPar& global,
                  ui::SalidaVentana& salida, const QString& carpetaTrabajo) {
    auto ventana = std::shared_ptr<Ventana>();
    principal.abrirCon(titulo, [=, &principal, &global, &salida]() mutable {
        if (!ventana) {
            ventana = std::make_shared<Ventana>(global, salida, carpetaTrabajo,
                                                QCoreApplication::applicationDirPath(), &principal);
        }
        global.CargarValoresTrabajo();
        ventana->exec();
    });
}

} // namespace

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
