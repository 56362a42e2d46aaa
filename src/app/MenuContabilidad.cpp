#include "app/MenuContabilidad.h"

#include "core/arranque/Instalacion.h"
#include "ui/cash/TGenerarContabilidad.h"
#include "ui/core/TPrincipalP.h"

#include <memory>

namespace est {

void conectarContabilidad(ui::TPrincipalP& principal, TGlobalPar& global,
                          const Instalacion& instalacion, std::function<bool()> administrador) {
    auto ventana = std::shared_ptr<ui::TGenerarContabilidad>();
    principal.abrirCon(
        QStringLiteral("Generar a Contabilidad"), [=, &principal, &global, &instalacion]() mutable {
            if (!administrador()) {
                return;
            }
            if (!ventana) {
                ventana = std::make_shared<ui::TGenerarContabilidad>(
                    global, [&instalacion](const QString& base) { return instalacion.login(base); },
                    &principal);
            }
            ventana->exec();
        });
}

} // namespace est
