#pragma once

class QCoreApplication;

namespace est::ui {

// Loads Qt's own Spanish translation, so that the standard buttons and dialogs of the toolkit
// ("Sí", "No", "Aceptar", "Cancelar", the print dialogs) speak the operator's language. False
// when the translation files are not installed (the program still runs, in English there).
bool cargarTraduccionQt(QCoreApplication& aplicacion);

} // namespace est::ui
