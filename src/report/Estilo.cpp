#include "Estilo.h"

#include <QFontMetricsF>
#include <QImage>

namespace est::report {

QFont fuenteQt(const Fuente& f) {
    QFont q(f.familia);
    q.setPointSizeF(f.puntos);
    q.setBold(f.negrita);
    q.setItalic(f.cursiva);
    q.setUnderline(f.subrayada);
    return q;
}

int banderasTexto(const Objeto& o) {
    int b = 0;
    switch (o.alineacionH) {
    case AlineacionH::Izquierda:
        b |= Qt::AlignLeft;
        break;
    case AlineacionH::Centro:
        b |= Qt::AlignHCenter;
        break;
    case AlineacionH::Derecha:
        b |= Qt::AlignRight;
        break;
    case AlineacionH::Justificada:
        b |= Qt::AlignJustify;
        break;
    }
    switch (o.alineacionV) {
    case AlineacionV::Arriba:
        b |= Qt::AlignTop;
        break;
    case AlineacionV::Centro:
        b |= Qt::AlignVCenter;
        break;
    case AlineacionV::Abajo:
        b |= Qt::AlignBottom;
        break;
    }
    if (o.ajustarLineas) {
        b |= Qt::TextWordWrap;
    }
    if (o.partirPalabras) {
        b |= Qt::TextWrapAnywhere;
    }
    return b;
}

double altoTexto(const Objeto& o, const QString& texto) {
    // Measured at the resolution the documents are painted at (600 dots per inch), then brought
    // back to template units (96 per inch): at 96 dots per inch the hinted line spacing is
    // rounded down, and a long text measured there is cut off when painted.
    constexpr double kPuntos = 600;
    constexpr double kEscala = kPuntos / 96;
    static QImage lienzo = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(kPuntos / 0.0254));
        i.setDotsPerMeterY(qRound(kPuntos / 0.0254));
        return i;
    }();
    const QFontMetricsF m(fuenteQt(o.fuente), &lienzo);
    const QRectF disponible(0, 0, std::max(1.0, o.caja.width() - 2 * kHolguraX) * kEscala, 1e7);
    return m.boundingRect(disponible, banderasTexto(o), texto).height() / kEscala + 2 * kHolguraY;
}

} // namespace est::report
