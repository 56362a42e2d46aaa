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
class Recorrido : public QObject {
    Q_OBJECT
public:
    Recorrido(ui::TPrincipalP& principal, bool quedarse);
    void iniciar();

private:
    void siguiente();
    void vigilar();
    void responder(QWidget* ventana);
    void escribir(const QString& linea);

    ui::TPrincipalP& principal_;
    bool quedarse_;
    QList<QPointer<QAction>> pendientes_;
    QSet<QWidget*> vistas_;
    QTimer vigia_;
    bool accionPendiente_ = false;
};

} // namespace est
