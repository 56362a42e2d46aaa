#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

// Municipalities of the system: edited, never inserted nor deleted.
class TCiudane : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TCiudane(TDatosPar& datos, QWidget* padre = nullptr);
};

} // namespace est::ui
