#pragma once

#include "Plantilla.h"

#include <QFont>

namespace est::report {

// Inner gaps of a memo between its frame and its text, in template units.
inline constexpr double kHolguraX = 2;
inline constexpr double kHolguraY = 1;

// The font of a memo for a device of `dpi` dots per inch on which one template unit is painted
// as dpi / 96 dots (the painter is scaled so). Point sizes are corrected for that scaling.
QFont fuenteQt(const Fuente& f, double dpi);
int banderasTexto(const Objeto& o);
// The height in template units that the text needs inside the memo's width.
double altoTexto(const Objeto& o, const QString& texto);

} // namespace est::report
