#pragma once

#include <QImage>

namespace est::ui {

// The program's icon drawn at `lado` pixels square: a blue road sign with a white "E" over a
// parked car's outline. The same drawing gives the window icon and the PNG sizes installed
// for the desktop menu (packaging/icono/estacionadero.svg is its vector form).
QImage dibujarIcono(int lado);

} // namespace est::ui
