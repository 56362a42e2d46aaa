#include "app/MenuFacturacion.h"

#include "app/MenuPortal.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/EnvioElectronico.h"
#include "parking/ImpresionFacturacion.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/Tfacturar.h"
#include "ui/parking/Tfrmvehiculo.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include <QCoreApplication>
#include <memory>

namespace est {

namespace {

// What lives as long as the billing window: created together on first use.
struct Facturador {
    Facturador(TGlobalPar& global, ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
               const QString& carpetaTrabajo, std::function<void()> refrescarHistorico,
               std::function<void()> ocupacionCambiada)
        : impresion(global, salida, carpetaTrabajo, QCoreApplication::applicationDirPath()),
          fel(global, salida, QCoreApplication::applicationDirPath(), carpetaTrabajo),
          registro(global, ventanas, nullptr) {
        fel.fijarProgreso(&progresoPrincipal());
        impresion.facturaVisual().fijarGeneradorQR(
            [this](qlonglong hmovid) { return fel.GenerarQRFactura(hmovid); });
        ui::ServiciosFacturacion s;
        s.imprimirTique = [this](const QString& verifi, const CamposFacturacion& campos) {
            impresion.imprimirTique(verifi, campos);
        };
        s.imprimirFactura = [this](const FacturaRegistrada& f, const DatosFacturaTexto& d) {
            impresion.imprimirFactura(f, d);
        };
        s.despuesDeFacturar = [this, &global](const FacturaRegistrada& f) {
            EnviarDespuesDeFacturar(global, fel, f);
        };
        s.confirmarAdministrador = [&ventanas] { return ventanas.administrador(); };
        s.registrarVehiculo = [this](const QString& placa) { return registro.registrar(placa); };
        s.abrirCajon = [this] { impresion.AbrirCajon(); };
        s.refrescarHistorico = std::move(refrescarHistorico);
        s.ocupacionCambiada = std::move(ocupacionCambiada);
        ventana = std::make_unique<ui::Tfacturar>(global, std::move(s), nullptr);
    }
    ImpresionFacturacion impresion;
    TGlobalFEL fel;
    ui::Tfrmvehiculo registro;
    std::unique_ptr<ui::Tfacturar> ventana;
};

} // namespace

void conectarFacturacion(ui::TPrincipalP& principal, TGlobalPar& global,
                         ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                         const QString& carpetaTrabajo, std::function<void()> refrescarHistorico,
                         std::function<void()> ocupacionCambiada) {
    auto facturador = std::shared_ptr<Facturador>();
    principal.abrirCon(
        QStringLiteral("Facturación Diaria"), [=, &global, &ventanas, &salida]() mutable {
            if (!ventanas.cajero() || !global.VerificarDiaOperativo()) {
                return;
            }
            if (!facturador) {
                facturador = std::make_shared<Facturador>(global, ventanas, salida, carpetaTrabajo,
                                                          refrescarHistorico, ocupacionCambiada);
            }
            global.CargarValoresTrabajo();
            facturador->ventana->exec();
        });
}

} // namespace est
