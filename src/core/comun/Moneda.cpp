#include "core/comun/Moneda.h"

#include "core/comun/Lib.h"

namespace est::lib {

QString Moneda(double valor, int decimales) {
    const QString mascara =
        QStringLiteral("#,##0") +
        (decimales > 0 ? QLatin1Char('.') + QString(decimales, QLatin1Char('0')) : QString());
    const QString cifra = FormatearNumero(valor, mascara);
    return cifra.startsWith(QLatin1Char('-')) ? QStringLiteral("-$") + cifra.mid(1)
                                              : QLatin1Char('$') + cifra;
}

} // namespace est::lib
