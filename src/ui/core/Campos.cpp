#include "ui/core/Campos.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace est::ui {

namespace {

class FiltroEnter : public QObject {
public:
    FiltroEnter(QObject* padre, std::function<void()> accion)
        : QObject(padre), accion_(std::move(accion)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                accion_();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> accion_;
};

} // namespace

void alPulsarEnter(QWidget* campo, std::function<void()> accion) {
    campo->installEventFilter(new FiltroEnter(campo, std::move(accion)));
}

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

void enfatizar(QWidget* monto, double escala) {
    QFont letra = monto->font();
    letra.setBold(true);
    if (letra.pointSizeF() > 0) {
        letra.setPointSizeF(letra.pointSizeF() * escala);
    } else {
        letra.setPixelSize(qRound(letra.pixelSize() * escala));
    }
    monto->setFont(letra);
}

} // namespace est::ui
