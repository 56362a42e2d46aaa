#include "core/comun/Constancias.h"

#include "core/comun/Lib.h"
#include "core/comun/Moneda.h"

#include <cmath>

namespace est {

QString constanciaEntrada(const QString& placa, const QString& tique) {
    return QStringLiteral("Entrada registrada: placa %1, tique %2").arg(placa, tique);
}

QString preguntaImprimirEntrada(const QString& placa, const QDateTime& entrada,
                                const QString& tique) {
    return QStringLiteral("Entrada de %1: %2 %3\nTique Nº %4\n\nDesea Imprimir ?")
        .arg(placa, lib::FechaCorta(entrada.date()),
             entrada.time().toString(QStringLiteral("HH:mm")), tique);
}

QString constanciaSalida(const QString& placa, const QString& factura, double total, bool anulada) {
    if (anulada) {
        return QStringLiteral("Salida registrada: placa %1, factura %2 ANULADA")
            .arg(placa, factura);
    }
    return QStringLiteral("Salida registrada: placa %1, factura %2 por %3")
        .arg(placa, factura, lib::Moneda(total));
}

QString constanciaArqueo(const QString& cajero, double neto) {
    return QStringLiteral("Arqueo de caja del cajero %1: neto %2").arg(cajero, lib::Moneda(neto));
}

QString constanciaArqueoContado(const QString& cajero, double neto, double diferencia) {
    const QString resultado = diferencia > 0   ? QStringLiteral("sobrante ")
                              : diferencia < 0 ? QStringLiteral("faltante ")
                                               : QStringLiteral("sin diferencia");
    return constanciaArqueo(cajero, neto) + QStringLiteral(", ") + resultado +
           (diferencia != 0 ? lib::Moneda(std::fabs(diferencia)) : QString());
}

QString constanciaCierre(const QString& dia, const QString& desde, const QString& hasta) {
    if (desde.isEmpty() || desde == QLatin1String("0")) {
        return QStringLiteral("Cierre de caja del %1 hecho").arg(dia);
    }
    return QStringLiteral("Cierre de caja del %1 hecho: facturas %2 a %3").arg(dia, desde, hasta);
}

QString constanciaEnvio(int facturas) {
    return QStringLiteral("Envío de facturación electrónica terminado: %1 factura(s)")
        .arg(facturas);
}

} // namespace est
