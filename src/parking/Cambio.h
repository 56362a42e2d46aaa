#pragma once

#include "core/comun/Dinero.h"
#include "parking/LiquidacionEstadia.h"

#include <QString>

namespace est {

class Avisos;

// The rules of the payment dialog: discount, amount received, change and annulment. The
// dialog shows these captions and fields and calls the handlers as the operator moves.
class Cambio {
public:
    explicit Cambio(Avisos& avisos) : avisos_(avisos) {}

    // Filled before showing with the figures of the bill and the total to charge.
    void llenar(Dinero subtotal, Dinero servicioAdicional, Dinero iva, Dinero total,
                Dinero totalCobrar);
    // Showing: the annulment and the acceptance are cleared; the VAT and total captions as
    // shown are remembered.
    void mostrar();

    // Leaving the discount field. False (after a message) keeps the focus in it.
    bool salirDescuento();
    // Leaving the amount-received field. False (after a message) keeps the focus in it.
    bool salirRecibido();
    // The check of every way out of a field (focus moved by mouse, Tab, Return, "Aceptar",
    // F4): `texto` is what the field holds. A text already checked in this showing is not
    // checked again (its result stands); one just refused is refused again without a second
    // message. True when the field's value is accepted.
    bool revisarDescuento(const QString& texto);
    bool revisarRecibido(const QString& texto);
    // The administrator confirmed the annulment.
    void anulacionConfirmada();
    // "Aceptar": the values accepted are always the ones shown. A discount or an amount
    // received typed but not yet checked (the field was never left) is checked first, as
    // leaving its field would; a refusal keeps the dialog open. True when accepted.
    bool aceptar();
    void cancelar();

    // Captions and fields as shown. `textoAPagar` is the total less the discount accepted.
    QString textoSubtotal, textoServicioAdicional, textoIva, textoTotal, textoDescuento,
        textoRecibido, textoCambio, textoAPagar;

    Dinero TotalCobrar;
    Dinero descuento;
    Dinero recibido;
    Dinero cambio;
    bool aceptado = false;
    bool AnularFactura = false;

    // The billing window's settlement after acceptance: the three money values and the
    // total, VAT and subtotal shown.
    void volcar(LiquidacionEstadia& liquidacion) const;

private:
    bool numero(const QString& texto, double& valor);
    void mostrarTotal(Dinero total);

    Avisos& avisos_;
    // The figures behind the captions, to the cent.
    Dinero subtotal_;
    Dinero iva_;
    Dinero total_;
    Dinero totalAlMostrar_;
    // The texts last accepted in this showing (null: not checked yet) and last refused.
    QString descuentoRevisado_;
    QString recibidoRevisado_;
    QString descuentoRechazado_;
    QString recibidoRechazado_;
    QString recibidoInicial_; // as the billing window filled it
};

} // namespace est
