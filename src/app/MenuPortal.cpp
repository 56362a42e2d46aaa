#include "MenuPortal.h"

#include "Avisos.h"
#include "PendientesFel.h"
#include "Portal.h"
#include "TGlobalFEL.h"
#include "core/TPrincipalP.h"
#include "core/TProgreso.h"
#include "einvoice/ProgresoVentana.h"
#include "einvoice/TConfiguracionUsuP.h"
#include "einvoice/TEnviarFactElectronicaEstacionadero.h"
#include "einvoice/TRepFactElectronica.h"
#include "einvoice/TTercerosPortal.h"
#include "parking/TCatalogos.h"
#include "parking/THistorico.h"
#include "parking/VentanasCatalogo.h"
#include "reglas/TDatosPar.h"
#include "report/SalidaVentana.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace est {

namespace {

// A window made on first use and kept for the run, opened modally.
template <typename Ventana, typename Crear>
void abrirModal(ui::TPrincipalP& principal, const QString& titulo, std::function<bool()> guardia,
                Crear crear) {
    auto ventana = std::shared_ptr<Ventana>();
    principal.abrirCon(titulo, [=]() mutable {
        if (guardia && !guardia()) {
            return;
        }
        if (!ventana) {
            ventana = crear();
        }
        ventana->exec();
    });
}

// The history window in the main window's area, refreshed after a series.
void refrescarHistorico(ui::TPrincipalP& principal) {
    for (QMdiSubWindow* s : principal.area()->subWindowList()) {
        if (auto* h = qobject_cast<ui::THistorico*>(s->widget())) {
            h->cargar();
        }
    }
}

void avisarPendientes(TGlobalPar& global) {
    try {
        AvisarPendientesAntiguas(global);
    } catch (...) {
        // a warning never stops the work it comes with
    }
}

} // namespace

Progreso& progresoPrincipal() {
    static ui::TProgreso* ventana = new ui::TProgreso; // lives until the program ends
    static ui::ProgresoVentana progreso(*ventana);
    return progreso;
}

void conectarPortal(ui::TPrincipalP& principal, TDatosPar& datos, ui::VentanasCatalogo& ventanas,
                    ui::SalidaVentana& salida) {
    TGlobalPar& global = datos.global();
    auto fel = std::make_shared<TGlobalFEL>(global, salida, QCoreApplication::applicationDirPath(),
                                            QDir::currentPath());
    fel->fijarProgreso(&progresoPrincipal());
    const auto cajero = [&ventanas] { return ventanas.cajero(); };

    abrirModal<ui::TEnviarFactElectronicaEstacionadero>(
        principal, QStringLiteral("Enviar Facturación Electrónica"), cajero,
        [fel, &global, &principal] {
            return std::make_shared<ui::TEnviarFactElectronicaEstacionadero>(
                global, *fel,
                [&principal] {
                    refrescarHistorico(principal);
                    progresoPrincipal().ocultar();
                },
                &principal);
        });
    abrirModal<ui::TRepFactElectronica>(
        principal, QStringLiteral("Facturación Electronica Pendiente por Enviar"), {},
        [&global, &salida, &principal] {
            return std::make_shared<ui::TRepFactElectronica>(
                global, salida, QCoreApplication::applicationDirPath(), &principal);
        });
    abrirModal<ui::TTercerosPortal>(
        principal, QStringLiteral("Cargar Terceros a Portal KRV"), cajero,
        [fel, &global, &ventanas, &principal] {
            return std::make_shared<ui::TTercerosPortal>(
                global, fel->portal(),
                [&ventanas] { return ventanas.terceros().seleccionar(QString()); }, &principal);
        });
    abrirModal<ui::TConfiguracionUsuP>(
        principal, QStringLiteral("Parámetros de Usuario"), {}, [&global, &principal] {
            return std::make_shared<ui::TConfiguracionUsuP>(global, &principal);
        });

    // A new customer and the catalogue's command go to the portal through the same module.
    datos.subirTerceroPortal = [fel](const QString& cedula) { fel->jsonTercero(cedula); };

    principal.alMostrar([&global] { avisarPendientes(global); });
    if (QAction* cierre = principal.accion(QStringLiteral("Cerrar Caja"))) {
        QObject::connect(cierre, &QAction::triggered, &principal,
                         [&global] { avisarPendientes(global); });
    }
}

} // namespace est
