#include "cash/PesosEscritos.h"

#include <QRegularExpression>

namespace est {

namespace {

// More integer digits than this cannot be an amount any rule takes, and would overflow the
// centavos.
constexpr qsizetype kDigitosMaximos = 15;

QString conMayuscula(const QString& s) {
    return s.isEmpty() ? s : s.front().toUpper() + s.mid(1);
}

} // namespace

LecturaPesos leerPesos(const QString& texto, const QString& que) {
    static const QRegularExpression valido(
        QStringLiteral("^(-?)\\$?\\s*(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,2}))?$"));
    static const QRegularExpression comaDeMiles(QStringLiteral(",\\d{3}(?!\\d)"));
    const QString limpio = texto.trimmed();
    const auto m = valido.match(limpio);
    if (!m.hasMatch()) {
        QString porque;
        if (limpio.contains(comaDeMiles)) {
            porque = QStringLiteral(" (la coma separa los centavos: escriba los miles con punto, "
                                    "100.000, o sin separador, 100000)");
        } else if (limpio.contains(QLatin1Char('.'))) {
            porque = QStringLiteral(" (el punto separa los miles y va seguido de tres dígitos, "
                                    "100.000; los centavos van después de una coma, 150000,50)");
        }
        return {std::nullopt,
                conMayuscula(que) + QStringLiteral(" no es un valor: ") + limpio + porque};
    }
    const QString entero = m.captured(2).remove(QLatin1Char('.'));
    if (entero.size() > kDigitosMaximos) {
        return {std::nullopt,
                conMayuscula(que) + QStringLiteral(" es demasiado grande: ") + limpio};
    }
    const QString centavos = m.captured(3).leftJustified(2, QLatin1Char('0'));
    qint64 total = entero.toLongLong() * 100 + centavos.toLongLong();
    if (!m.captured(1).isEmpty()) {
        total = -total;
    }
    return {Dinero::centavos(total), {}};
}

} // namespace est
