#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class QAction;

namespace est::ui {
class TPrincipalP;
}

namespace est {

// The start-up tour ("estacionadero --recorrido"), a test aid: once the main window shows, it
// opens every enabled item of the main menu in menu order, answers the password dialogs with
// the passwords of the environment (ESTACIONADERO_CLAVE_ADMIN for the administrator,
// ESTACIONADERO_CAJERO and ESTACIONADERO_CLAVE for the cashier), answers Yes to questions,
// closes every window it opened, and writes one line per step on standard output:
// "menu: <item>", "ventana: <window>", "error: <text>" (and "advertencia:", "aviso:",
// "pregunta:" for the other message boxes), then "recorrido terminado". It then closes the
// main window, so the program ends with its normal exit status; with `quedarse` it stays open
// (to be ended from outside).
// With `probarIntro` ("--recorrido=intro") it also presses Return on each visible button of
// every window it opens, with the button focused, and writes "intro: <window>/<button>" when
// that pressed the button, "intro falla: ..." when not, and "foco sin marca: <window>" for a
// window that does not mark its focused button. Nothing the buttons do runs in that mode.
class Recorrido : public QObject {
    Q_OBJECT
public:
    Recorrido(ui::TPrincipalP& principal, bool quedarse, bool probarIntro = false);
    void iniciar();

private:
    void siguiente();
    void vigilar();
    void responder(QWidget* ventana);
    void escribir(const QString& linea);
    void probarIntro(QWidget* ventana);

    ui::TPrincipalP& principal_;
    bool quedarse_;
    bool probarIntro_;
    QList<QPointer<QAction>> pendientes_;
    QSet<QWidget*> vistas_;
    QTimer vigia_;
    bool accionPendiente_ = false;
};

} // namespace est
