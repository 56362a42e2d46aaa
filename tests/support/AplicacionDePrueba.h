#pragma once

#include <QApplication>

namespace est::pruebas {

// The one QApplication of a window test program (offscreen platform, set by ctest).
// It is never destroyed: at exit the input devices that key and mouse simulation create would
// outlive the application's internals otherwise, and the program would crash while ending.
inline QApplication& aplicacion() {
    static int argc = 1;
    static char nombre[] = "pruebas_ui";
    static char* argv[] = {nombre, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

} // namespace est::pruebas
