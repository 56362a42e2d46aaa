#include "app/Recorrido.h"

#include "core/arranque/Senales.h"
#include "ui/core/TPrincipalP.h"
#include "ui/core/Teclado.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace est {

namespace {

void acciones(const QList<QAction*>& lista, QList<QPointer<QAction>>& salida) {
    for (QAction* a : lista) {
        if (a->menu()) {
            acciones(a->menu()->actions(), salida);
        } else if (!a->isSeparator() && a->isEnabled() && !a->objectName().isEmpty() &&
                   a->objectName() != QLatin1String("Salir") &&
                   a->objectName() != QLatin1String("Calculadora")) {
            salida.append(a);
        }
    }
}

void escribirEn(QWidget* dialogo, const char* campo, const QString& valor) {
    if (auto* e = dialogo->findChild<QLineEdit*>(QLatin1String(campo))) {
        e->setText(valor);
    }
}

QString nombreDe(const QWidget* w) {
    return w->objectName().isEmpty() ? w->windowTitle() : w->objectName();
}

} // namespace

Recorrido::Recorrido(ui::TPrincipalP& principal, bool quedarse, bool probarIntro)
    : QObject(&principal), principal_(principal), quedarse_(quedarse), probarIntro_(probarIntro) {
    vigia_.setInterval(20);
    connect(&vigia_, &QTimer::timeout, this, &Recorrido::vigilar);
}

void Recorrido::iniciar() {
    acciones(principal_.menuBar()->actions(), pendientes_);
    vigia_.start();
    QTimer::singleShot(0, this, &Recorrido::siguiente);
}

void Recorrido::escribir(const QString& linea) {
    std::fputs((linea + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void Recorrido::siguiente() {
    if (senales::recibida() != 0) {
        return;
    }
    if (pendientes_.isEmpty()) {
        vigia_.stop();
        escribir(QStringLiteral("recorrido terminado"));
        if (!quedarse_) {
            principal_.close();
        }
        return;
    }
    QPointer<QAction> accion = pendientes_.takeFirst();
    if (accion) {
        escribir(QStringLiteral("menu: ") + accion->objectName());
        vistas_.clear();
        accion->trigger(); // returns when the modal windows it opened are closed
        // A window shown inside the main one (the history) is not modal: it stays open.
        if (vistas_.isEmpty()) {
            if (QMdiSubWindow* hija = principal_.area()->activeSubWindow()) {
                escribir(QStringLiteral("ventana: ") + nombreDe(hija->widget()));
            }
        }
    }
    QTimer::singleShot(0, this, &Recorrido::siguiente);
}

void Recorrido::vigilar() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || accionPendiente_ || senales::recibida() != 0) {
        return;
    }
    // The answer runs from the event loop, not from this timer: it may open a modal box of its
    // own (a refused password), and a timer is not delivered again while its slot runs.
    accionPendiente_ = true;
    QTimer::singleShot(0, this, [this, ventana = QPointer<QWidget>(w)] {
        accionPendiente_ = false;
        if (ventana && ventana == QApplication::activeModalWidget()) {
            responder(ventana);
        }
    });
}

void Recorrido::responder(QWidget* w) {
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
        const char* clase = m->icon() == QMessageBox::Critical   ? "error: "
                            : m->icon() == QMessageBox::Warning  ? "advertencia: "
                            : m->icon() == QMessageBox::Question ? "pregunta: "
                                                                 : "aviso: ";
        escribir(QLatin1String(clase) + m->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (QAbstractButton* si = m->button(QMessageBox::Yes)) {
            si->click();
        } else {
            m->accept();
        }
        return;
    }
    if (w->objectName() == QLatin1String("Tcontrasena") ||
        w->objectName() == QLatin1String("TPasscajero")) {
        escribirEn(w, "EdCajero", qEnvironmentVariable("ESTACIONADERO_CAJERO"));
        escribirEn(w, "EdContrasena",
                   qEnvironmentVariable(w->objectName() == QLatin1String("Tcontrasena")
                                            ? "ESTACIONADERO_CLAVE_ADMIN"
                                            : "ESTACIONADERO_CLAVE"));
        if (auto* aceptar = w->findChild<QPushButton*>(QStringLiteral("BtnAceptar"))) {
            aceptar->click();
        }
        return;
    }
    if (!vistas_.contains(w)) {
        vistas_.insert(w);
        escribir(QStringLiteral("ventana: ") + nombreDe(w));
        if (probarIntro_) {
            probarIntro(w);
        }
    }
    w->close();
}

void Recorrido::probarIntro(QWidget* ventana) {
    if (!ui::dialogoDelToolkit(*ventana) &&
        !ventana->styleSheet().contains(QLatin1String("QPushButton:focus"))) {
        escribir(QStringLiteral("foco sin marca: ") + nombreDe(ventana));
    }
    for (QPushButton* boton : ventana->findChildren<QPushButton*>()) {
        if (!boton->isVisibleTo(ventana) || !boton->isEnabled() || boton->menu() ||
            boton->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        // What the button does is cut off: only whether Return reaches it is watched.
        QObject::disconnect(boton, &QAbstractButton::clicked, nullptr, nullptr);
        int pulsado = 0;
        const auto conexion =
            connect(boton, &QAbstractButton::clicked, this, [&pulsado] { ++pulsado; });
        boton->setFocus(Qt::TabFocusReason);
        QKeyEvent baja(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(boton, &baja);
        QKeyEvent sube(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(boton, &sube);
        disconnect(conexion);
        escribir((pulsado == 1 ? QStringLiteral("intro: ") : QStringLiteral("intro falla: ")) +
                 nombreDe(ventana) + QLatin1Char('/') +
                 (boton->objectName().isEmpty() ? boton->text() : boton->objectName()));
    }
}

} // namespace est
