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
    QFormLayout* form_;
    TGlobalPar& global_;
};

// Administrator password ("Administrador").
class Tcontrasena : public DialogoAcceso {
    Q_OBJECT
public:
    explicit Tcontrasena(TGlobalPar& global, QWidget* padre = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool BtnAceptarClick() override;
};

// Cashier code and password ("Password").
class TPasscajero : public DialogoAcceso {
    Q_OBJECT
public:
    explicit TPasscajero(TGlobalPar& global, QWidget* padre = nullptr);
    QLineEdit* EdCajero;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool BtnAceptarClick() override;
};

} // namespace est::ui
