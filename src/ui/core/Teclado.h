#pragma once

class QWidget;

namespace est::ui {

// The keyboard rules every window shares:
// - Enter or Return on a focused push button presses it;
// - no push button is the window's default one, so Enter in a field never presses a button the
//   operator did not choose (a "Cancelar" picked as default by the toolkit, for instance);
// - the focused button is drawn visibly marked.
// Call once at the end of the window's constructor, when its buttons exist.
void prepararTeclado(QWidget* ventana);

} // namespace est::ui
