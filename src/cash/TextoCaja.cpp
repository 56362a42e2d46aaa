#include "cash/TextoCaja.h"

#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "parking/ImpresionTexto.h"

namespace est {

namespace {
QString campo(double monto, int ancho) {
    return lib::Derecha(QString(ancho, QLatin1Char(' ')) + QLatin1Char('$') +
                            lib::FormatearNumero(monto, QStringLiteral("##,###,###.00")),
                        ancho);
}
} // namespace

QString CampoMonto(double monto) {
    return campo(monto, 20);
}

QString CampoMontoAncho(double monto, int ancho) {
    return campo(monto, ancho);
}

QString CampoMontoCorto(double monto) {
    return lib::Derecha(CampoMonto(monto), 13);
}

void lineaMonto(ImpresionTexto& impresion, const QString& etiqueta, double monto) {
    impresion.linea(etiqueta + QLatin1Char(' ') + CampoMonto(monto));
}

QString CampoMonto(Dinero monto) {
    return CampoMonto(monto.aDouble());
}

QString CampoMontoCorto(Dinero monto) {
    return CampoMontoCorto(monto.aDouble());
}

QString CampoMontoAncho(Dinero monto, int ancho) {
    return CampoMontoAncho(monto.aDouble(), ancho);
}

void lineaMonto(ImpresionTexto& impresion, const QString& etiqueta, Dinero monto) {
    lineaMonto(impresion, etiqueta, monto.aDouble());
}

void lineaAjuste(ImpresionTexto& impresion, const QString& etiqueta, Dinero ajuste) {
    if (ajuste != Dinero()) {
        lineaMonto(impresion, etiqueta, ajuste);
    }
}

QString momentoElaborado(const Reloj& reloj) {
    const QDateTime ahora = reloj.ahora();
    return lib::FechaCorta(ahora.date()) + QLatin1Char(' ') +
           ahora.time().toString(QStringLiteral("HH:mm:ss"));
}

void cierreRecibo(ImpresionTexto& impresion, const Reloj& reloj, int lineasVacias) {
    for (int i = 0; i < lineasVacias; ++i) {
        impresion.linea();
    }
    impresion.linea(QStringLiteral("Elaborado el ") + momentoElaborado(reloj));
    finRecibo(impresion);
}

void finRecibo(ImpresionTexto& impresion) {
    for (int i = 0; i < 7; ++i) {
        impresion.linea();
    }
    impresion.TextoImpresion += QStringLiteral("\r\n\n\n\x1bi");
}

} // namespace est
