#include "parking/ImportesFactura.h"

#include "core/db/Fila.h"

namespace est {

double centavos(double v) {
    return Dinero::desdeDouble(v).aDouble();
}

ImportesFactura importesFactura(Dinero baseLineas, Dinero ivaLineas, Dinero descuento,
                                Dinero total) {
    ImportesFactura r;
    r.descuento = descuento;
    r.total = total;
    const Dinero ajuste = total + descuento - baseLineas - ivaLineas;
    if (ivaLineas > Dinero() && ivaLineas + ajuste >= Dinero()) {
        r.ajusteIva = ajuste;
    } else {
        r.ajusteBase = ajuste;
    }
    r.base = baseLineas + r.ajusteBase;
    r.iva = ivaLineas + r.ajusteIva;
    return r;
}

ImportesFactura importesFactura(const db::Fila& fila) {
    const auto n = [&](const char* c) {
        return Dinero::desdeDouble(fila.numero(QLatin1String(c)));
    };
    const Dinero descuento = n("DESCU");
    if (fila.texto(QStringLiteral("TIPO")) == QLatin1String("S")) {
        return importesFactura(n("SUBTOTAL"), n("IVA"), descuento, n("TOTAL") - descuento);
    }
    // The parking line: its per-hour figures times the hours, to the cent.
    const double horas = fila.numero(QStringLiteral("HORAS"));
    const auto porHoras = [&](const char* c) {
        return Dinero::desdeDouble(fila.numero(QLatin1String(c)) * horas);
    };
    return importesFactura(porHoras("SUBTOTALART") + n("SUBTOTALADI") + n("SUBTOTALREC"),
                           porHoras("IVAART") + n("IVAADI") + n("IVAREC"), descuento, n("TOTAL"));
}

} // namespace est
