#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

// Terceros (owners and customers) with their city.
class TTerceros : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TTerceros(TDatosPar& datos, QWidget* padre = nullptr);
};

} // namespace est::ui
