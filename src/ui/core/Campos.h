#pragma once

class QLineEdit;

namespace est::ui {

// Everything typed into the field turns into upper case, keeping the cursor where it was.
void enMayusculas(QLineEdit* campo);

} // namespace est::ui
