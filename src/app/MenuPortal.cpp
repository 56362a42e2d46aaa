#include "app/MenuPortal.h"

#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/reglas/TDatosPar.h"
#include "einvoice/PendientesFel.h"
#include "einvoice/Portal.h"
#include "einvoice/TGlobalFEL.h"
#include "ui/core/TPrincipalP.h"
#include "ui/core/TProgreso.h"
#include "ui/einvoice/ProgresoVentana.h"
#include "ui/einvoice/TConfiguracionUsuP.h"
#include "ui/einvoice/TEnviarFactElectronicaEstacionadero.h"
#include "ui/einvoice/TRepFactElectronica.h"
#include "ui/einvoice/TTercerosPortal.h"
#include "ui/parking/THistorico.h"
#include "ui/parking/TTerceros.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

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
        bitacora::excepcion(QStringLiteral("Aviso de facturas pendientes"));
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
