#pragma once

#include "Plantilla.h"

#include <QFont>

namespace est::report {

// Inner gaps of a memo between its frame and its text, in template units.
inline constexpr double kHolguraX = 2;
inline constexpr double kHolguraY = 1;

// The font of a memo; its point size is resolved by each device at its own resolution.
QFont fuenteQt(const Fuente& f);
int banderasTexto(const Objeto& o);
// The height in template units that the text needs inside the memo's width.
double altoTexto(const Objeto& o, const QString& texto);

} // namespace est::report
