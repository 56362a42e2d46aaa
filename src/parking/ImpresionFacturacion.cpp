#include "parking/ImpresionFacturacion.h"

#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"

namespace est {

ImpresionFacturacion::ImpresionFacturacion(TGlobalPar& global, report::SalidaInforme& salida,
                                           const QString& carpetaTrabajo,
                                           const QString& carpetaPrograma)
    : global_(global), puertos_(global.ajustes()), texto_(global, puertos_, carpetaTrabajo),
      recibos_(global, texto_), cajon_(global, puertos_, carpetaPrograma),
      tique_(global, salida, carpetaPrograma), factura_(global, salida, carpetaPrograma) {}

bool ImpresionFacturacion::graficos() const {
    return !soloTexto_ && global_.sesion().TipoReporte == 0;
}

bool ImpresionFacturacion::imprimirTique(const QString& verifi, const CamposFacturacion& campos) {
    if (graficos()) {
        return tique_.ImprimirTiqueGrafico(verifi, campos);
    }
    return recibos_.ImprimirTiqueTexto(verifi);
}

bool ImpresionFacturacion::imprimirFactura(const FacturaRegistrada& factura,
                                           const DatosFacturaTexto& datos) {
    if (graficos()) {
        return factura_.Imp_facturaVisual(QString::number(factura.hmovid), true, false);
    }
    return recibos_.ImprimirFacturaTexto(datos);
}

} // namespace est

namespace est {

DatosFacturaTexto ImpresionFacturacion::datosImpresos(const DatosFactura& d, const QString& placa,
                                                      bool servicioAdicional,
                                                      const QString& leyendaServicio) {
    DatosFacturaTexto impreso;
    impreso.placa = placa;
    impreso.verifi = d.estadia.Verifi;
    impreso.fechaEntrada = lib::FechaCorta(d.estadia.FechaEntrada);
    impreso.horaEntrada = d.estadia.HoraEntrada;
    impreso.fechaSalida = lib::FechaCorta(d.estadia.FechaSalida);
    impreso.horaSalida = d.estadia.HoraSalida;
    impreso.servicioAdicional = servicioAdicional;
    impreso.leyendaServicio = leyendaServicio;
    impreso.VlrServAdic = d.liquidacion.VlrServAdic;
    impreso.VlrDescuento = d.liquidacion.VlrDescuento;
    impreso.VlrPagado = d.liquidacion.VlrPagado;
    impreso.VlrCambio = d.liquidacion.VlrCambio;
    impreso.anulada = d.anular;
    if (d.cifras.minutos >= 0) {
        impreso.minutos = QString::number(d.cifras.minutos);
    }
    return impreso;
}

} // namespace est
