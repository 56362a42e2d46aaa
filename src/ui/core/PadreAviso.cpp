#include "ui/core/PadreAviso.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace est::ui {

QWidget* padreDeAviso(QWidget* predeterminado) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    // A document window of the main window: the box centres over it, not over the main window.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* documento = qobject_cast<QMdiSubWindow*>(w)) {
            return documento->widget() ? documento->widget() : documento;
        }
        if (w->isWindow()) {
            return w;
        }
    }
    if (QWidget* activa = QApplication::activeWindow()) {
        return activa;
    }
    return predeterminado;
}

} // namespace est::ui
