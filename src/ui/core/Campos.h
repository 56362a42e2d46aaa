#pragma once

#include <functional>

class QLineEdit;
class QWidget;

namespace est::ui {

// Everything typed into the field turns into upper case, keeping the cursor where it was.
void enMayusculas(QLineEdit* campo);
// Return or Enter in the field runs `accion`, also while a masked field is incomplete (a
// QLineEdit with an input mask only signals returnPressed when its mask is filled).
void alPulsarEnter(QWidget* campo, std::function<void()> accion);

} // namespace est::ui
