#include "report/Estilo.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace est::report {

namespace {

// Texts are measured at the resolution documents are painted at (600 dots per inch), then
// brought back to template units (96 per inch).
constexpr double kPuntos = 600;
constexpr double kEscala = kPuntos / 96;
// What rounding at 600 dots per inch may leave over: a hundredth of a unit.
constexpr double kTolerancia = 0.01;

const QImage& lienzo() {
    static const QImage i = [] {
        QImage r(1, 1, QImage::Format_ARGB32);
        r.setDotsPerMeterX(qRound(kPuntos / 0.0254));
        r.setDotsPerMeterY(qRound(kPuntos / 0.0254));
        return r;
    }();
    return i;
}

// The blanks where a line broke, or that empty variables left at its end, belong to no line
// (a centred line would stand off centre); leading ones (a column of a receipt) stay.
QString sinBlancosAlFinal(QString linea) {
    while (!linea.isEmpty() && linea.back().isSpace()) {
        linea.chop(1);
    }
    return linea;
}

double anchoUtil(const Objeto& o) {
    return std::max(1.0, o.caja.width() - 2 * kHolguraX);
}

} // namespace

QFont fuenteQt(const Fuente& f) {
    QFont q(f.familia);
    q.setPointSizeF(f.puntos);
    q.setBold(f.negrita);
    q.setItalic(f.cursiva);
    q.setUnderline(f.subrayada);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

int banderasTexto(const Objeto& o) {
    int b = 0;
    switch (o.alineacionH) {
    case AlineacionH::Izquierda:
    case AlineacionH::Justificada: // lines are broken by the engine: nothing left to justify
        b |= Qt::AlignLeft;
        break;
    case AlineacionH::Centro:
        b |= Qt::AlignHCenter;
        break;
    case AlineacionH::Derecha:
        b |= Qt::AlignRight;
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
    return b;
}

QString lineasTexto(const Objeto& o, const QString& texto) {
    QString unido = texto;
    unido.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!o.ajustarLineas && !o.partirPalabras) {
        return unido;
    }
    const QFont fuente(fuenteQt(o.fuente), &lienzo());
    QTextOption opcion;
    opcion.setWrapMode(o.partirPalabras ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                        : QTextOption::WordWrap);
    const double ancho = anchoUtil(o) * kEscala;
    const QFontMetricsF medida(fuente, &lienzo());
    QStringList lineas;
    for (const QString& parrafo : unido.split(QLatin1Char('\n'))) {
        if (medida.horizontalAdvance(parrafo) <= ancho) {
            lineas.append(sinBlancosAlFinal(parrafo)); // most memos: one line that fits
            continue;
        }
        QTextLayout disposicion(parrafo, fuente, const_cast<QImage*>(&lienzo()));
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        bool alguna = false;
        for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
            l.setLineWidth(ancho);
            lineas.append(sinBlancosAlFinal(parrafo.mid(l.textStart(), l.textLength())));
            alguna = true;
        }
        disposicion.endLayout();
        if (!alguna) {
            lineas.append(QString());
        }
    }
    return lineas.join(QLatin1Char('\n'));
}

QSizeF tamanoTexto(const Objeto& o, const QString& lineas) {
    const QFontMetricsF m(fuenteQt(o.fuente), &lienzo());
    const QRectF r = m.boundingRect(QRectF(0, 0, 1e7, 1e7), banderasTexto(o), lineas);
    return {r.width() / kEscala, r.height() / kEscala};
}

QRectF interiorTexto(const Objeto& o, const QRectF& caja, const QString& lineas) {
    const double alto = tamanoTexto(o, lineas).height();
    const double holguraY = std::clamp((caja.height() - alto) / 2, 0.0, kHolguraY);
    return caja.adjusted(kHolguraX, holguraY, -kHolguraX, -holguraY);
}

QRectF areaTexto(const Objeto& o, const QRectF& caja, const QString& lineas) {
    const QSizeF t = tamanoTexto(o, lineas);
    const QRectF dentro = interiorTexto(o, caja, lineas);
    double x = dentro.left();
    if (o.alineacionH == AlineacionH::Centro) {
        x = dentro.center().x() - t.width() / 2;
    } else if (o.alineacionH == AlineacionH::Derecha) {
        x = dentro.right() - t.width();
    }
    double y = dentro.top();
    if (o.alineacionV == AlineacionV::Centro) {
        y = dentro.center().y() - t.height() / 2;
    } else if (o.alineacionV == AlineacionV::Abajo) {
        y = dentro.bottom() - t.height();
    }
    return {x, y, t.width(), t.height()};
}

bool cabeTexto(const Objeto& o, const QRectF& caja, const QString& lineas) {
    const QSizeF t = tamanoTexto(o, lineas);
    return t.height() <= caja.height() + kTolerancia &&
           t.width() <= caja.width() - 2 * kHolguraX + kTolerancia;
}

} // namespace est::report
