#include "ui/core/Aplicacion.h"

#include "core/arranque/FronteraErrores.h"
#include "core/arranque/Senales.h"

#include <QSocketNotifier>
#include <QWidget>
#include <unistd.h>

namespace est::ui {

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        if (frontera_) {
            frontera_->atender(std::current_exception());
        } else {
            qWarning("Excepción no atendida en el bucle de eventos");
        }
        return true;
    }
}

void Aplicacion::terminar(int codigo) {
    // Once a signal asked for the end, what the windows do while they close (a dialog that
    // returns "rejected", an error box answered by nobody) does not change the status.
    if (const int senal = senales::recibida();
        senal != 0 && codigo != senales::codigoSalida(senal)) {
        qWarning("Fin pedido con el estado %d después de la señal %d", codigo, senal);
        codigo = senales::codigoSalida(senal);
    }
    // Modal windows first (innermost last opened), so that each running dialog returns.
    for (int i = 0; i < 100; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            break;
        }
        modal->close();
        if (QApplication::activeModalWidget() == modal) {
            modal->hide();
        }
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(codigo);
}

void Aplicacion::atenderSenales() {
    const int descriptor = senales::descriptorAviso();
    if (descriptor < 0 || avisoSenal_) {
        return;
    }
    avisoSenal_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(avisoSenal_, &QSocketNotifier::activated, this, [this, descriptor] {
        char bytes[16];
        while (read(descriptor, bytes, sizeof bytes) > 0) {
        }
        const int senal = senales::recibida();
        avisoSenal_->setEnabled(false);
        terminar(senales::codigoSalida(senal));
    });
}

} // namespace est::ui
