#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace est::report {

// One bar: its label under the axis and its value (negative values are drawn as 0).
struct Barra {
    QString etiqueta;
    double valor = 0;
};

// A bar chart drawn with Qt's painter into an image that a template shows through a picture
// bound to a variable. `ancho` x `alto` pixels; the title on top, the largest value on the
// axis, each value over its bar when the bars are wide enough to hold it. Labels that do not
// fit under their bar are thinned out (every n-th is written).
QImage graficoBarras(const QString& titulo, const std::vector<Barra>& barras, int ancho = 1800,
                     int alto = 900);

} // namespace est::report
