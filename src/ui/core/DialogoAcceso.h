#pragma once

#include <QDialog>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace est {
class TGlobalPar;
}

namespace est::ui {

// What both sign-in dialogs share: the group "Acceso a Estacionadero", the masked upper-case
// password field, the buttons and the accepted flag. Callers clear `aceptado`, show the dialog
// modally and act only when it is set afterwards; "Aceptar" runs the check and then closes the
// dialog whatever the answer.
class DialogoAcceso : public QDialog {
    Q_OBJECT
public:
    bool aceptado = false;
    // Clears the flag, shows the dialog modally and returns the flag.
    bool pedir();

    QLineEdit* EdContrasena;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    DialogoAcceso(TGlobalPar& global, const QString& titulo, QWidget* padre);
    virtual bool BtnAceptarClick() = 0;
    // Whether `evento` is a press of Return or Enter; `tecla` receives the key of any press.
    static bool esIntro(QEvent* evento, int* tecla = nullptr);
    QFormLayout* form_;
    TGlobalPar& global_;
};

} // namespace est::ui
