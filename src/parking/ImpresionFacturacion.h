#pragma once

#include "parking/CajonMonedero.h"
#include "parking/FacturaVisual.h"
#include "parking/Facturacion.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"
#include "parking/RecibosTexto.h"
#include "parking/TiqueGrafico.h"

namespace est {

// The printing of the billing flow: the entry ticket and the exit invoice by the report kind
// of the session (1 text receipt, 0 graphic report), and the cash drawer.
class ImpresionFacturacion {
public:
    // `carpetaTrabajo` receives "Impreso.txt"; `carpetaPrograma` holds the templates and RIDAZE.
    ImpresionFacturacion(TGlobalPar& global, report::SalidaInforme& salida,
                         const QString& carpetaTrabajo, const QString& carpetaPrograma);

    // The command line composes the text receipts whatever the report kind.
    void fijarSoloTexto(bool soloTexto) { soloTexto_ = soloTexto; }

    // False when nothing was printed (the reason was already told).
    bool imprimirTique(const QString& verifi, const CamposFacturacion& campos);
    bool imprimirFactura(const FacturaRegistrada& factura, const DatosFacturaTexto& datos);
    void AbrirCajon() { cajon_.AbrirCajon(); }

    // What the invoice receipt shows of an exit just stored.
    static DatosFacturaTexto datosImpresos(const DatosFactura& factura, const QString& placa,
                                           bool servicioAdicional, const QString& leyendaServicio);

    ImpresionTexto& texto() { return texto_; }
    CajonMonedero& cajon() { return cajon_; }
    FacturaVisual& facturaVisual() { return factura_; }

private:
    bool graficos() const;

    TGlobalPar& global_;
    Puertos puertos_;
    ImpresionTexto texto_;
    RecibosTexto recibos_;
    CajonMonedero cajon_;
    TiqueGrafico tique_;
    FacturaVisual factura_;
    bool soloTexto_ = false;
};

} // namespace est
