#include "report/GraficoBarras.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace est::report {

namespace {

QString textoValor(double v) {
    return QLocale(QLocale::English).toString(v, 'f', std::floor(v) == v ? 0 : 2);
}

} // namespace

QImage graficoBarras(const QString& titulo, const std::vector<Barra>& barras, int ancho, int alto) {
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPixelSize(std::max(12, alto / 30));
    QFont fuenteTitulo = fuente;
    fuenteTitulo.setBold(true);
    fuenteTitulo.setPixelSize(fuente.pixelSize() * 3 / 2);
    const QFontMetrics m(fuente);
    const QFontMetrics mt(fuenteTitulo);

    p.setFont(fuenteTitulo);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, ancho, mt.height() * 2), Qt::AlignCenter, titulo);

    double maximo = 0;
    for (const Barra& b : barras) {
        maximo = std::max(maximo, b.valor);
    }
    const QString textoMaximo = textoValor(maximo);
    const int izquierda = m.horizontalAdvance(textoMaximo) + 20;
    const int arriba = mt.height() * 2 + m.height();
    const int abajo = alto - m.height() * 2 - 10;
    const QRect area(izquierda, arriba, ancho - izquierda - 20, abajo - arriba);

    p.setFont(fuente);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.drawText(QRect(0, area.top() - m.height() / 2, izquierda - 10, m.height()),
               Qt::AlignRight | Qt::AlignVCenter, textoMaximo);
    p.drawText(QRect(0, area.bottom() - m.height() / 2, izquierda - 10, m.height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    if (barras.empty()) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("Sin datos"));
        return imagen;
    }

    const double paso = static_cast<double>(area.width()) / static_cast<double>(barras.size());
    int anchoEtiqueta = 1;
    for (const Barra& b : barras) {
        anchoEtiqueta = std::max(anchoEtiqueta, m.horizontalAdvance(b.etiqueta) + 8);
    }
    // every n-th label, so that labels never overlap
    const auto cada = static_cast<std::size_t>(std::max(1.0, std::ceil(anchoEtiqueta / paso)));
    const bool valores = paso >= m.horizontalAdvance(textoMaximo) + 4;
    for (std::size_t i = 0; i < barras.size(); ++i) {
        const double v = std::max(0.0, barras[i].valor);
        const double h = maximo > 0 ? v / maximo * area.height() : 0;
        const QRectF barra(area.left() + paso * static_cast<double>(i) + paso * 0.15,
                           area.bottom() - h, paso * 0.7, h);
        p.fillRect(barra, QColor(0x2f, 0x6f, 0xb3));
        const QRectF columna(area.left() + paso * static_cast<double>(i), 0, paso, 0);
        if (valores && v > 0) {
            p.setPen(Qt::black);
            p.drawText(QRectF(columna.left(), barra.top() - m.height(), paso, m.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, textoValor(v));
        }
        if (i % cada == 0) {
            p.setPen(Qt::black);
            p.drawText(QRectF(columna.center().x() - anchoEtiqueta / 2.0, area.bottom() + 5,
                              anchoEtiqueta, m.height()),
                       Qt::AlignHCenter | Qt::AlignTop, barras[i].etiqueta);
        }
    }
    return imagen;
}

} // namespace est::report
