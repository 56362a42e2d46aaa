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
// An amount the operator must not miss (the total to pay, the change): bold, `escala` times
// the window's font.
void enfatizar(QWidget* monto, double escala);

} // namespace est::ui
