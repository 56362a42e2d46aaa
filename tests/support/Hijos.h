#pragma once

#include <QObject>
#include <gtest/gtest.h>

namespace est::pruebas {

// The child of a window named `nombre` (a widget or an action), as a test finds a control it
// has no other handle on; the test fails when the window has none by that name.
template <typename T> T* hijo(const QObject& padre, const char* nombre) {
    T* h = padre.findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(h, nullptr) << "no child named " << nombre;
    return h;
}

} // namespace est::pruebas
