#include "Cambio.h"

#include "Avisos.h"
#include "Lib.h"

#include <cmath>

namespace est {

namespace {
const QString kTotal = QStringLiteral("###,###,##0.00");
const QString kCampo = QStringLiteral("###,###,###,##0.00");
} // namespace

void Cambio::llenar(const QString& subtotal, const QString& servicioAdicional, const QString& iva,
                    const QString& total, double totalCobrar) {
    lblsubtotal = subtotal;
    lblServAdic = servicioAdicional;
    lbliva = iva;
    Lblvalortotal = total;
    eddescuento = QStringLiteral("0");
    Edvlrpagado = total;
    lblcambio = QStringLiteral("0");
    TotalCobrar = totalCobrar;
    descuento = 0;
    recibido = lib::LeerNumero(total);
    cambio = 0;
}

void Cambio::mostrar() {
    aceptado = false;
    AnularFactura = false;
    ivaMostrado_ = lbliva;
    totalMostrado_ = Lblvalortotal;
    descuentoRevisado_ = eddescuento;
    recibidoRevisado_.clear(); // the amount received is checked at least once per showing
}

bool Cambio::numero(const QString& texto, double& valor) {
    bool ok = false;
    valor = lib::LeerNumero(texto, &ok);
    if (!ok) {
        avisos_.error(QStringLiteral("'%1' no es un valor numérico válido").arg(texto));
    }
    return ok;
}

bool Cambio::salirDescuento() {
    double d = 0;
    if (!numero(eddescuento, d)) {
        return false;
    }
    d = std::fabs(d);
    TotalCobrar = lib::LeerNumero(totalMostrado_);
    if (d > TotalCobrar) {
        avisos_.informacion(QStringLiteral("Debe digitar un valor menor al total facturado"));
        return false;
    }
    descuento = d;
    lbliva = ivaMostrado_;
    Lblvalortotal = totalMostrado_;
    // The subtotal already holds the additional service's base, so it is not added again.
    TotalCobrar = lib::RedondearPar(lib::LeerNumero(lblsubtotal) + lib::LeerNumero(lbliva));
    Lblvalortotal = lib::FormatearNumero(TotalCobrar, kTotal);
    eddescuento = lib::FormatearNumero(descuento, kCampo);
    recibido = TotalCobrar - descuento;
    Edvlrpagado = lib::FormatearNumero(recibido, kCampo);
    descuentoRevisado_ = eddescuento;
    return true;
}

bool Cambio::salirRecibido() {
    double r = 0;
    if (!numero(Edvlrpagado, r)) {
        return false;
    }
    if (TotalCobrar - descuento > r) {
        avisos_.informacion(QStringLiteral(
            "Debe digitar un valor Mayor o Igual al Total Facturado menos (-) el Descuento "));
        return false;
    }
    recibido = r;
    cambio = std::fabs(TotalCobrar - descuento - recibido);
    Edvlrpagado = lib::FormatearNumero(recibido, kCampo);
    lblcambio = lib::FormatearNumero(cambio, kCampo);
    recibidoRevisado_ = Edvlrpagado;
    return true;
}

void Cambio::anulacionConfirmada() {
    avisos_.advertencia(QStringLiteral(
        "Factura ANULADA !!!!. Para reversar \r\n la anulación de click en el botón Cancelar "));
    AnularFactura = true;
}

bool Cambio::aceptar() {
    if (eddescuento != descuentoRevisado_ && !salirDescuento()) {
        return false;
    }
    if (Edvlrpagado != recibidoRevisado_ && !salirRecibido()) {
        return false;
    }
    TotalCobrar -= descuento;
    aceptado = true;
    return true;
}

void Cambio::cancelar() {
    aceptado = false;
    AnularFactura = false;
}

void Cambio::volcar(LiquidacionEstadia& l) const {
    l.VlrPagado = recibido;
    l.VlrCambio = cambio;
    l.VlrDescuento = descuento;
    l.VlrTotal = lib::LeerNumero(Lblvalortotal);
    l.VlrIva = lib::LeerNumero(lbliva);
    l.VlrSubtotal = lib::LeerNumero(lblsubtotal);
}

} // namespace est
