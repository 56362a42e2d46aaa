#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

// Users; the password is typed into a masked field and never shown.
class TUsuarios : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TUsuarios(TDatosPar& datos, QWidget* padre = nullptr);
};

} // namespace est::ui
