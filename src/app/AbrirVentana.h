#pragma once

#include "core/parametros/TGlobalPar.h"
#include "ui/core/TPrincipalP.h"
#include "ui/report/SalidaVentana.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

namespace est {

// Binds a menu item to a modal window without a sign-in, created on first use and kept; the
// working values are reloaded before each showing. `preparar` runs once on the new window.
template <typename Ventana>
void abrirVentana(ui::TPrincipalP& principal, const QString& titulo, TGlobalPar& global,
                  ui::SalidaVentana& salida, const QString& carpetaTrabajo,
                  std::function<void(Ventana&)> preparar = {}) {
    auto ventana = std::shared_ptr<Ventana>();
    principal.abrirCon(titulo, [=, &principal, &global, &salida]() mutable {
        if (!ventana) {
            ventana = std::make_shared<Ventana>(global, salida, carpetaTrabajo,
                                                QCoreApplication::applicationDirPath(), &principal);
            if (preparar) {
                preparar(*ventana);
            }
        }
        global.CargarValoresTrabajo();
        ventana->exec();
    });
}

} // namespace est
