#include "Cambio.h"

#include "Avisos.h"
#include "Lib.h"

#include <cmath>

namespace est {

namespace {
const QString kTotal = QStringLiteral("###,###,##0.00");
const QString kCampo = QStringLiteral("###,###,###,##0.00");
// Entering a field removes its thousands separators: "1,500.00" and "1500.00" are one text.
bool mismoTexto(const QString& a, const QString& b) {
    return !b.isNull() &&
           QString(a).remove(QLatin1Char(',')) == QString(b).remove(QLatin1Char(','));
}
} // namespace

void Cambio::mostrarTotal(double total) {
    total_ = lib::RedondearCentavos(total);
    Lblvalortotal = lib::FormatearNumero(total_, kTotal);
}

void Cambio::llenar(double subtotal, double servicioAdicional, double iva, double total,
                    double totalCobrar) {
    subtotal_ = lib::RedondearCentavos(subtotal);
    iva_ = lib::RedondearCentavos(iva);
    lblsubtotal = lib::FormatearNumero(subtotal_, kTotal);
    lblServAdic = lib::FormatearNumero(servicioAdicional, kTotal);
    lbliva = lib::FormatearNumero(iva_, kTotal);
    mostrarTotal(total);
    eddescuento = QStringLiteral("0");
    Edvlrpagado = Lblvalortotal;
    lblcambio = QStringLiteral("0");
    TotalCobrar = totalCobrar;
    descuento = 0;
    recibido = total_;
    cambio = 0;
}

void Cambio::mostrar() {
    aceptado = false;
    AnularFactura = false;
    totalAlMostrar_ = total_;
    // Both fields are checked at least once per showing, whatever way the dialog is left: the
    // discount check is what sets the total charged, so no route skips it.
    descuentoRevisado_ = QString();
    recibidoRevisado_ = QString();
    descuentoRechazado_ = QString();
    recibidoRechazado_ = QString();
    recibidoInicial_ = Edvlrpagado;
}

bool Cambio::revisarDescuento(const QString& texto) {
    if (mismoTexto(texto, descuentoRevisado_)) {
        return true;
    }
    if (mismoTexto(texto, descuentoRechazado_)) {
        return false;
    }
    eddescuento = texto;
    if (!salirDescuento()) {
        descuentoRechazado_ = texto;
        return false;
    }
    descuentoRechazado_ = QString();
    // The amount received follows a new discount and is checked again.
    recibidoRevisado_ = QString();
    recibidoRechazado_ = QString();
    return true;
}

bool Cambio::revisarRecibido(const QString& texto) {
    if (mismoTexto(texto, recibidoRevisado_)) {
        return true;
    }
    if (mismoTexto(texto, recibidoRechazado_)) {
        return false;
    }
    Edvlrpagado = texto;
    if (!salirRecibido()) {
        recibidoRechazado_ = texto;
        return false;
    }
    recibidoRechazado_ = QString();
    return true;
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
    TotalCobrar = totalAlMostrar_;
    if (d > TotalCobrar) {
        avisos_.informacion(QStringLiteral("Debe digitar un valor menor al total facturado"));
        return false;
    }
    descuento = d;
    // The subtotal already holds the additional service's base, so it is not added again.
    TotalCobrar = lib::RedondearPar(subtotal_ + iva_);
    mostrarTotal(TotalCobrar);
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
    // An amount received typed by the operator (neither the one filled in nor the one last
    // checked) is kept when the discount is checked here: that check would otherwise set it
    // back to the amount due.
    const QString recibidoMostrado = Edvlrpagado;
    const bool tecleado = !mismoTexto(recibidoMostrado, recibidoRevisado_) &&
                          !mismoTexto(recibidoMostrado, recibidoInicial_);
    if (!revisarDescuento(eddescuento)) {
        return false;
    }
    if (tecleado) {
        Edvlrpagado = recibidoMostrado;
    }
    if (!revisarRecibido(Edvlrpagado)) {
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
    l.VlrTotal = total_;
    l.VlrIva = iva_;
    l.VlrSubtotal = subtotal_;
}

} // namespace est
