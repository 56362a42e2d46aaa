#include "ui/core/Anuncio.h"

#include <QPointer>
#include <QStatusBar>

namespace est::ui {

namespace {
QPointer<QStatusBar>& barra() {
    static QPointer<QStatusBar> b;
    return b;
}
} // namespace

void fijarBarraDeAnuncios(QStatusBar* b) {
    barra() = b;
}

QStatusBar* barraDeAnuncios() {
    return barra();
}

void anunciar(const QString& texto) {
    if (barra()) {
        barra()->showMessage(texto, kMilisegundosAnuncio);
    }
}

} // namespace est::ui
