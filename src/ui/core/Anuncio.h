#pragma once

#include <QString>

class QStatusBar;

namespace est::ui {

// How long the main window's status bar shows what was just done.
inline constexpr int kMilisegundosAnuncio = 8000;

// The status bar that tells the operator what was done (the main window's).
void fijarBarraDeAnuncios(QStatusBar* barra);
// The bar now in use; null when there is none.
QStatusBar* barraDeAnuncios();
inline bool hayBarraDeAnuncios() {
    return barraDeAnuncios() != nullptr;
}
// Shows `texto` there for kMilisegundosAnuncio; nothing without a bar (tests, the tour).
void anunciar(const QString& texto);

} // namespace est::ui
