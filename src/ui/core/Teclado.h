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

// Applies prepararTeclado to every dialog of the program each time it shows, so that no window
// can miss it (the toolkit's own boxes keep their own rules: Return there chooses the box's
// default answer). Installed once on the application by the program's start-up.
void instalarTecladoComun();

// The toolkit's own dialogs (message boxes, input, file and print dialogs, the print preview)
// keep their keyboard; instalarTecladoComun leaves them alone.
bool dialogoDelToolkit(const QWidget& dialogo);

} // namespace est::ui
