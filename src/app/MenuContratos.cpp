#include "app/MenuContratos.h"

#include "core/parametros/TGlobalPar.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/ImpresionFacturacion.h"
#include "ui/cash/TContrato.h"
#include "ui/cash/TPagoFactMen.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include <QCoreApplication>
#include <memory>

namespace est {

namespace {

// The payment window with its printing and electronic invoicing, created on first use.
struct Cobrador {
    Cobrador(TGlobalPar& global, ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
             const QString& carpetaTrabajo)
        : impresion(global, salida, carpetaTrabajo, QCoreApplication::applicationDirPath()),
          fel(global, salida, QCoreApplication::applicationDirPath(), carpetaTrabajo) {
        impresion.facturaVisual().fijarGeneradorQR(
            [this](qlonglong hmovid) { return fel.GenerarQRFactura(hmovid); });
        DestinoPago destino;
        destino.recibo = &impresion.texto();
        destino.fel = &fel;
        destino.imprimirGrafico = [this](qlonglong hmovid) {
            impresion.facturaVisual().Imp_facturaVisual(QString::number(hmovid), true, false);
        };
        ventana = std::make_unique<ui::TPagoFactMen>(global, ventanas, std::move(destino));
        ventana->abrirCajon = [this] { impresion.AbrirCajon(); };
    }
    ImpresionFacturacion impresion;
    TGlobalFEL fel;
    std::unique_ptr<ui::TPagoFactMen> ventana;
};

} // namespace

void conectarContratos(ui::TPrincipalP& principal, TGlobalPar& global,
                       ui::VentanasCatalogo& ventanas, ui::SalidaVentana& salida,
                       const QString& carpetaTrabajo, std::function<void()> refrescarHistorico) {
    principal.abrirCon(QStringLiteral("Contratos"), [&ventanas] {
        if (ventanas.cajero()) {
            ventanas.contrato().abrir();
        }
    });
    auto cobrador = std::shared_ptr<Cobrador>();
    principal.abrirCon(
        QStringLiteral("Pagos Mensuales"), [=, &global, &ventanas, &salida]() mutable {
            if (!cobrador) {
                cobrador = std::make_shared<Cobrador>(global, ventanas, salida, carpetaTrabajo);
                cobrador->ventana->alRegistrarPago = refrescarHistorico;
            }
            global.CargarValoresTrabajo();
            cobrador->ventana->exec();
        });
}

} // namespace est
