#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

class VentanasCatalogo;

// Vehicles with their type, brand and owner. Codes are typed or chosen with the pickers
// (button or Space in the code field); leaving a code field shows its description.
class TVehiculo : public TfrmMaestra {
    Q_OBJECT
public:
    TVehiculo(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre = nullptr);

private:
    VentanasCatalogo& ventanas_;
};

} // namespace est::ui
