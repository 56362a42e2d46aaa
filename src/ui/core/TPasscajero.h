#pragma once

#include "ui/core/DialogoAcceso.h"

namespace est::ui {

// Cashier code and password ("Contraseña del Cajero").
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
