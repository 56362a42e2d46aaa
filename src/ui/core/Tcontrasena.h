#pragma once

#include "ui/core/DialogoAcceso.h"

namespace est::ui {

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

} // namespace est::ui
