#include "ui/einvoice/ProgresoVentana.h"

#include "ui/core/TProgreso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace est::ui {

void ProgresoVentana::mostrar(const QString& mensaje, const QString& item, int maximo) {
    ventana_.lblMensaje->setText(mensaje);
    ventana_.lblItem->setText(item);
    // A request cannot be cancelled half-way: its reply decides the row.
    ventana_.btnCancelar->setEnabled(false);
    ventana_.show();
    ventana_.fijarMaximo(maximo);
    ventana_.fijarPosicion(0);
    ventana_.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgresoVentana::mensaje(const QString& texto) {
    ventana_.lblMensaje->setText(texto);
    ventana_.repaint();
}

void ProgresoVentana::avanzar() {
    ventana_.avanzar();
}

void ProgresoVentana::ocultar() {
    ventana_.hide();
}

} // namespace est::ui
