#include "Campos.h"

#include <QLineEdit>

namespace est::ui {

void enMayusculas(QLineEdit* campo) {
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString& texto) {
        const QString mayus = texto.toUpper();
        if (mayus != texto) {
            const int cursor = campo->cursorPosition();
            campo->setText(mayus);
            campo->setCursorPosition(cursor);
        }
    });
}

} // namespace est::ui
