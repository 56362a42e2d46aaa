#pragma once

#include <QObject>

class QFontMetrics;
class QLineEdit;
class QWidget;

namespace est::ui {

// Line edits show their whole content at the window's font: as many characters as their
// maximum length allows, between these bounds (a search box without a length shows
// kCaracteresSinLargo; a 60-character name is scrolled past kCaracteresMaximos).
inline constexpr int kCaracteresSinLargo = 16;
inline constexpr int kCaracteresMaximos = 40;

// How many characters a line edit should show whole.
int caracteresVisibles(int largoMaximo);
// The width in pixels of a line edit that shows `caracteres` characters whole: wide
// characters (upper-case letters and digits, what plates, codes and names are typed in)
// plus the frame and the text margins of the style.
int anchoParaCaracteres(const QLineEdit& campo, int caracteres);

// Gives every line edit of a window at least the width of its characters (see above), stops
// grids from wrapping or eliding their cells, and grows the window to what its layout asks.
void ajustarAlContenido(QWidget* ventana);

// Installed once on the application: each dialog fits its content the first time it shows,
// keeps the size and place the operator left it at (also when it is opened again, or a new
// one of the same kind is), and never grows by itself while it is open.
class MedidaVentanas : public QObject {
public:
    using QObject::QObject;
    static void instalar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace est::ui
