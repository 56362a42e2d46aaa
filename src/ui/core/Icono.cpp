#include "ui/core/Icono.h"

#include <QPainter>
#include <QPainterPath>

namespace est::ui {

QImage dibujarIcono(int lado) {
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // All measures on a 64-unit grid, as in the SVG.
    p.scale(lado / 64.0, lado / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x4e, 0x89));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setBrush(Qt::white);
    QPainterPath letra;
    letra.addRect(18, 10, 8, 34); // stem
    letra.addRect(18, 10, 28, 7); // top bar
    letra.addRect(18, 24, 22, 6); // middle bar
    letra.addRect(18, 37, 28, 7); // bottom bar
    p.drawPath(letra.simplified());
    p.setBrush(QColor(0xf2, 0xb7, 0x05));
    p.drawRoundedRect(QRectF(12, 48, 40, 8), 3, 3);
    p.end();
    return imagen;
}

} // namespace est::ui
