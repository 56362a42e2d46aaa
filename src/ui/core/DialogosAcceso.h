#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace est {
class TGlobalPar;
}

namespace est::ui {

// Administrator password ("Administrador"). Callers clear `aceptado`, show it modally and act
// only when it is set afterwards.
class Tcontrasena : public QDialog {
    Q_OBJECT
public:
    explicit Tcontrasena(TGlobalPar& global, QWidget* padre = nullptr);
    bool aceptado = false;
    // Clears the flag, shows the dialog modally and returns the flag.
    bool pedir();

    QLineEdit* EdContrasena;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool BtnAceptarClick();
    TGlobalPar& global_;
};

// Cashier code and password ("Password").
class TPasscajero : public QDialog {
    Q_OBJECT
public:
    explicit TPasscajero(TGlobalPar& global, QWidget* padre = nullptr);
    bool aceptado = false;
    bool pedir();

    QLineEdit* EdCajero;
    QLineEdit* EdContrasena;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool BtnAceptarClick();
    TGlobalPar& global_;
};

} // namespace est::ui
