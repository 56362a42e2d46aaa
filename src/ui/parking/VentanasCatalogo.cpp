#include "ui/parking/VentanasCatalogo.h"

#include "core/reglas/TDatosPar.h"
#include "ui/cash/TContrato.h"
#include "ui/core/TPasscajero.h"
#include "ui/core/Tcontrasena.h"
#include "ui/parking/TCajeros.h"
#include "ui/parking/TCiudane.h"
#include "ui/parking/TMarca.h"
#include "ui/parking/TTerceros.h"
#include "ui/parking/TTipoVehi.h"
#include "ui/parking/TUsuarios.h"
#include "ui/parking/TVehiculo.h"
#include "ui/parking/TfrmMaestraSel.h"

namespace est::ui {

VentanasCatalogo::VentanasCatalogo(TDatosPar& datos, QWidget* padre)
    : datos_(datos), padre_(padre) {}

VentanasCatalogo::~VentanasCatalogo() = default;

template <typename T> T& VentanasCatalogo::una(std::unique_ptr<T>& v) {
    if (!v) {
        if constexpr (std::is_same_v<T, TVehiculo> || std::is_same_v<T, TContrato>) {
            v = std::make_unique<T>(datos_, *this, padre_);
        } else if constexpr (std::is_same_v<T, Tcontrasena> || std::is_same_v<T, TPasscajero>) {
            v = std::make_unique<T>(datos_.global(), padre_);
        } else {
            v = std::make_unique<T>(datos_, padre_);
        }
    }
    return *v;
}

TTipoVehi& VentanasCatalogo::tipoVehi() {
    return una(tipoVehi_);
}
TMarca& VentanasCatalogo::marca() {
    return una(marca_);
}
TVehiculo& VentanasCatalogo::vehiculo() {
    return una(vehiculo_);
}
TCajeros& VentanasCatalogo::cajeros() {
    return una(cajeros_);
}
TUsuarios& VentanasCatalogo::usuarios() {
    return una(usuarios_);
}
TTerceros& VentanasCatalogo::terceros() {
    return una(terceros_);
}
TCiudane& VentanasCatalogo::ciudane() {
    return una(ciudane_);
}
TfrmMaestraSel& VentanasCatalogo::seleccion() {
    return una(seleccion_);
}
TContrato& VentanasCatalogo::contrato() {
    return una(contrato_);
}
Tcontrasena& VentanasCatalogo::contrasena() {
    return una(contrasena_);
}
TPasscajero& VentanasCatalogo::passcajero() {
    return una(passcajero_);
}

bool VentanasCatalogo::administrador() {
    return contrasena().pedir();
}
bool VentanasCatalogo::cajero() {
    return passcajero().pedir();
}

} // namespace est::ui
