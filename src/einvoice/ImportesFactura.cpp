#include "einvoice/ImportesFactura.h"

#include "core/comun/Lib.h"
#include "core/db/Fila.h"

namespace est {

double centavos(double v) {
    return lib::Redondear(QStringLiteral("2"), v);
}

ImportesFactura importesFactura(const db::Fila& fila) {
    const auto n = [&](const char* c) { return fila.numero(QLatin1String(c)); };
    ImportesFactura r;
    r.descuento = centavos(n("DESCU"));
    double ivaLineas = 0;
    if (fila.texto(QStringLiteral("TIPO")) == QLatin1String("S")) {
        r.base = centavos(n("SUBTOTAL"));
        ivaLineas = centavos(n("IVA"));
        r.total = centavos(n("TOTAL") - n("DESCU"));
    } else {
        const double horas = n("HORAS");
        r.base = centavos(centavos(n("SUBTOTALART") * horas) + n("SUBTOTALADI") + n("SUBTOTALREC"));
        ivaLineas = centavos(centavos(n("IVAART") * horas) + n("IVAADI") + n("IVAREC"));
        r.total = centavos(n("TOTAL"));
    }
    r.ajusteIva = centavos(r.total + r.descuento - r.base - ivaLineas);
    r.iva = centavos(ivaLineas + r.ajusteIva);
    return r;
}

} // namespace est
