#pragma once

#include "ui/core/Aplicacion.h"
#include "ui/core/Teclado.h"

namespace est::pruebas {

// The one application object of a window test program (offscreen platform, set by ctest):
// the program's own, so that its error boundary is the one under test.
// It is never destroyed: at exit the input devices that key and mouse simulation create would
// outlive the application's internals otherwise, and the program would crash while ending.
inline ui::Aplicacion& aplicacion() {
    static int argc = 1;
    static char nombre[] = "pruebas_ui";
    static char* argv[] = {nombre, nullptr};
    static auto* app = [] {
        auto* nueva = new ui::Aplicacion(argc, argv);
        ui::instalarTecladoComun(); // as the program does at start-up
        return nueva;
    }();
    return *app;
}

} // namespace est::pruebas
