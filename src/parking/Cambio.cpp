#include "parking/Cambio.h"

#include "core/comun/Avisos.h"
#include "core/comun/Dinero.h"
#include "core/comun/Lib.h"
#include "core/comun/Validacion.h"

namespace est {

namespace {
const QString kTotal = QStringLiteral("###,###,##0.00");
const QString kCampo = QStringLiteral("###,###,###,##0.00");
// Entering a field removes its thousands separators: "1,500.00" and "1500.00" are one text.
bool mismoTexto(const QString& a, const QString& b) {
    return !b.isNull() &&
           QString(a).remove(QLatin1Char(',')) == QString(b).remove(QLatin1Char(','));
}

QString texto(Dinero v, const QString& mascara) {
    return lib::FormatearNumero(v.aDouble(), mascara);
}
} // namespace

void Cambio::mostrarTotal(Dinero total) {
    total_ = total;
    textoTotal = texto(total_, kTotal);
}

void Cambio::llenar(Dinero subtotal, Dinero servicioAdicional, Dinero iva, Dinero total,
                    Dinero totalCobrar) {
    subtotal_ = subtotal;
    iva_ = iva;
    textoSubtotal = texto(subtotal_, kTotal);
    textoServicioAdicional = texto(servicioAdicional, kTotal);
    textoIva = texto(iva_, kTotal);
    mostrarTotal(total);
    textoDescuento = QStringLiteral("0");
    textoRecibido = textoTotal;
    textoCambio = QStringLiteral("0");
    textoAPagar = textoTotal;
    TotalCobrar = totalCobrar;
    descuento = Dinero();
    recibido = total_;
    cambio = Dinero();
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
    recibidoInicial_ = textoRecibido;
}

bool Cambio::revisarDescuento(const QString& texto) {
    if (mismoTexto(texto, descuentoRevisado_)) {
        return true;
    }
    if (mismoTexto(texto, descuentoRechazado_)) {
        return false;
    }
    textoDescuento = texto;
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
    textoRecibido = texto;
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
    if (!numero(textoDescuento, d)) {
        return false;
    }
    if (const auto motivo = validacion::monto(d, QStringLiteral("el descuento"))) {
        avisos_.informacion(*motivo);
        return false;
    }
    const Dinero descontado = Dinero::desdeDouble(d);
    TotalCobrar = totalAlMostrar_;
    if (descontado > totalAlMostrar_) {
        avisos_.informacion(QStringLiteral("Debe digitar un valor menor al total facturado"));
        return false;
    }
    descuento = descontado;
    // The total charged is the one the bill was filled with (the tariff's, the monthly
    // value's): the dialog never re-derives it from its captions. Amounts are subtracted in
    // centavos, so what is due and the change carry no binary remainder (119,059.50 - 0.10 is
    // 119,059.40, not 119,059.39999999999).
    textoDescuento = texto(descuento, kCampo);
    recibido = totalAlMostrar_ - descontado;
    textoRecibido = texto(recibido, kCampo);
    textoAPagar = texto(recibido, kTotal);
    descuentoRevisado_ = textoDescuento;
    return true;
}

bool Cambio::salirRecibido() {
    double r = 0;
    if (!numero(textoRecibido, r)) {
        return false;
    }
    if (const auto motivo = validacion::monto(r, QStringLiteral("lo recibido"))) {
        avisos_.informacion(*motivo);
        return false;
    }
    const Dinero aPagar = TotalCobrar - descuento;
    const Dinero recibidoExacto = Dinero::desdeDouble(r);
    if (aPagar > recibidoExacto) {
        avisos_.informacion(QStringLiteral(
            "Debe digitar un valor Mayor o Igual al Total Facturado menos (-) el Descuento "));
        return false;
    }
    recibido = recibidoExacto;
    cambio = recibidoExacto - aPagar;
    textoRecibido = texto(recibido, kCampo);
    textoCambio = texto(cambio, kCampo);
    recibidoRevisado_ = textoRecibido;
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
    const QString recibidoMostrado = textoRecibido;
    const bool tecleado = !mismoTexto(recibidoMostrado, recibidoRevisado_) &&
                          !mismoTexto(recibidoMostrado, recibidoInicial_);
    if (!revisarDescuento(textoDescuento)) {
        return false;
    }
    if (tecleado) {
        textoRecibido = recibidoMostrado;
    }
    if (!revisarRecibido(textoRecibido)) {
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
