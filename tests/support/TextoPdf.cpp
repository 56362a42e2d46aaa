#include "TextoPdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace est::pruebas {

namespace {
QString correr(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString textoPdf(const QString& archivo) {
    return correr(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
}

int paginasPdf(const QString& archivo) {
    static const QRegularExpression paginas(QStringLiteral("Pages:\\s+(\\d+)"));
    return paginas.match(correr(QStringLiteral("pdfinfo"), {archivo})).captured(1).toInt();
}

int imagenesPdf(const QString& archivo) {
    // two heading lines, then one line per picture
    const QStringList lineas =
        correr(QStringLiteral("pdfimages"), {QStringLiteral("-list"), archivo})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::max<int>(0, static_cast<int>(lineas.size()) - 2);
}

} // namespace est::pruebas
