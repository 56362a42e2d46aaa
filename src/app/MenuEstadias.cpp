#include "app/MenuEstadias.h"

#include "app/MenuPortal.h"
#include "core/reglas/TDatosPar.h"
#include "einvoice/AccionesHistorico.h"
#include "einvoice/TGlobalFEL.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/THistorico.h"
#include "ui/parking/TMovimiento.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

namespace est {

std::function<void()> conectarEstadias(ui::TPrincipalP& principal, TDatosPar& datos,
                                       ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida) {
    auto movimiento = std::shared_ptr<ui::TMovimiento>();
    principal.abrirCon(QStringLiteral("Movimiento de Vehículos"), [=, &datos, &ventanas]() mutable {
        if (!ventanas.administrador()) {
            return;
        }
        if (!movimiento) {
            movimiento = std::make_shared<ui::TMovimiento>(datos, ventanas);
        }
        movimiento->abrir();
    });

    // One window for the run, owned by its sub-window in the main window's area.
    auto historico = std::make_shared<QPointer<QMdiSubWindow>>();
    auto fel = std::make_shared<TGlobalFEL>(
        datos.global(), salida, QCoreApplication::applicationDirPath(), QDir::currentPath());
    fel->fijarProgreso(&progresoPrincipal());
    auto mostrar = [=, &principal, &datos, &ventanas] {
        if (!*historico) {
            // The reprint is the billing's invoice: the electronic one carries its DIAN QR.
            auto* ventana = new ui::THistorico(datos, fel->facturaVisual());
            auto& global = datos.global();
            ventana->habilitarFacturaElectronica(
                [&ventanas] { return ventanas.cajero(); },
                [fel, &global](long long hmovid) { EnviarFELHistorico(global, *fel, hmovid); },
                [fel, &global](long long hmovid) {
                    ActualizarCUFEHistorico(global, *fel, hmovid);
                });
            ventana->habilitarPortal([&ventanas] { return ventanas.cajero(); },
                                     [fel, &global](long long hmovid) {
                                         CargarFacturaPortalHistorico(global, *fel, hmovid);
                                     });
            *historico = principal.area()->addSubWindow(ventana);
        }
        auto* ventana = static_cast<ui::THistorico*>((*historico)->widget());
        ventana->cargar();
        (*historico)->showMaximized();
        ventana->show();
    };
    principal.abrirCon(QStringLiteral("Mov. Historico"), mostrar);
    principal.alMostrar(mostrar);
    return [historico] {
        if (*historico) {
            static_cast<ui::THistorico*>((*historico)->widget())->cargar();
        }
    };
}

} // namespace est
