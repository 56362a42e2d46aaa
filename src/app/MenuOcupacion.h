#pragma once

#include <functional>

namespace est {
class TGlobalPar;
namespace ui {
class TPrincipalP;
}

// The main window's panel of occupied and free spaces per vehicle type (a dock on its right,
// shown only while some type has a capacity). Returns what reads it again at once, for the
// billing window to call after each entry and exit.
std::function<void()> conectarOcupacion(ui::TPrincipalP& principal, TGlobalPar& global);

} // namespace est
