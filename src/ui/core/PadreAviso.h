#pragma once

class QWidget;

namespace est::ui {

// The window a message box belongs to: the dialog that is in front (a modal one first, then
// the active window), or the document window inside the main window that has the focus, so
// the box opens over the window that asked and that window stays in sight behind it. The
// main window only when nothing else is active; `predeterminado` when no window is.
QWidget* padreDeAviso(QWidget* predeterminado);

} // namespace est::ui
