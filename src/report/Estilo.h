#pragma once

#include "report/Plantilla.h"

#include <QFont>
#include <QStringList>

namespace est::report {

// Inner gaps of a memo between its frame and its text, in template units. A line that fits
// the box but not inside the vertical gaps uses them (an 8 point line in a 13 unit box).
inline constexpr double kHolguraX = 2;
inline constexpr double kHolguraY = 1;

// The font of a memo; its point size is resolved by each device at its own resolution.
// Glyphs keep their design widths on every device (no hinting), so a line measured here is
// as wide on a 203 dpi receipt printer or a 96 dpi preview as in the PDF.
QFont fuenteQt(const Fuente& f);
// Alignment flags of a memo; its lines are already broken (see lineasTexto), so no wrapping.
int banderasTexto(const Objeto& o);

// The text of a memo broken into the lines the engine prints: at its line breaks and, when
// the memo wraps, where the next word (or character, with partirPalabras) would pass the
// memo's inner width. Every device paints these lines as they are, so a text measured to
// fit never takes another line on a device whose font metrics differ by a fraction.
QString lineasTexto(const Objeto& o, const QString& texto);
// The size in template units of text already broken by lineasTexto.
QSizeF tamanoTexto(const Objeto& o, const QString& lineas);
// Where broken text lies inside a box, after alignment: what a reader sees as the text.
QRectF areaTexto(const Objeto& o, const QRectF& caja, const QString& lineas);
// The rectangle painted into: the box less its gaps, the vertical ones shrunk so that a
// line that fits the box is never cut.
QRectF interiorTexto(const Objeto& o, const QRectF& caja, const QString& lineas);
// Whether broken text fits inside the box at the memo's font.
bool cabeTexto(const Objeto& o, const QRectF& caja, const QString& lineas);

} // namespace est::report
