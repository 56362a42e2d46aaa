#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

// Brands of vehicles.
class TMarca : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TMarca(TDatosPar& datos, QWidget* padre = nullptr);
};

} // namespace est::ui
