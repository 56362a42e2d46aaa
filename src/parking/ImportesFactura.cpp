#include "parking/ImportesFactura.h"

#include "core/db/Fila.h"
#include "core/db/FilaCruda.h"

namespace est {

QString sqlMontosFactura() {
    return QStringLiteral("H.TIPO, H.HORAS, H.SUBTOTALART, H.IVAART, H.SUBTOTALREC, H.IVAREC, "
                          "H.SUBTOTALADI, H.IVAADI, H.SUBTOTAL, H.IVA, H.TOTAL, H.DESCU");
}

namespace {

// `numero(k)`: the k-th column after TIPO of sqlMontosFactura(), NULL as 0.
template <class Numero> MontosFactura armarMontos(bool mensual, Numero numero) {
    enum {
        kHoras,
        kSubtotalArt,
        kIvaArt,
        kSubtotalRec,
        kIvaRec,
        kSubtotalAdi,
        kIvaAdi,
        kSubtotal,
        kIva,
        kTotal,
        kDescu
    };
    const auto cifra = [&](int k) { return Dinero::desdeDouble(numero(k)); };
    MontosFactura l;
    l.mensual = mensual;
    l.descuento = cifra(kDescu);
    l.total = cifra(kTotal);
    if (mensual) {
        l.base = cifra(kSubtotal);
        l.iva = cifra(kIva);
        return l;
    }
    // The parking line: its per-hour figures times the hours, to the cent.
    const double horas = numero(kHoras);
    l.base = Dinero::desdeDouble(numero(kSubtotalArt) * horas) + cifra(kSubtotalRec);
    l.iva = Dinero::desdeDouble(numero(kIvaArt) * horas) + cifra(kIvaRec);
    l.baseAdicional = cifra(kSubtotalAdi);
    l.ivaAdicional = cifra(kIvaAdi);
    return l;
}

} // namespace

MontosFactura montosFactura(const db::Fila& fila, int desde) {
    return armarMontos(fila.texto(desde) == QLatin1String("S"),
                       [&](int k) { return fila.numero(desde + 1 + k); });
}

MontosFactura montosFactura(const db::FilaCruda& fila, int desde) {
    return armarMontos(fila.bytes(desde) == QByteArrayView("S"),
                       [&](int k) { return fila.numero(desde + 1 + k); });
}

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
    const auto n = [&](const char* c) { return fila.numero(QLatin1String(c)); };
    const MontosFactura l =
        armarMontos(fila.texto(QStringLiteral("TIPO")) == QLatin1String("S"), [&](int k) {
            static const char* const kNombres[] = {"HORAS",  "SUBTOTALART", "IVAART", "SUBTOTALREC",
                                                   "IVAREC", "SUBTOTALADI", "IVAADI", "SUBTOTAL",
                                                   "IVA",    "TOTAL",       "DESCU"};
            return n(kNombres[k]);
        });
    return importesFactura(l);
}

ImportesFactura importesFactura(const MontosFactura& m) {
    return importesFactura(m.base + m.baseAdicional, m.iva + m.ivaAdicional, m.descuento, m.neto());
}

} // namespace est
