#pragma once

#include <QApplication>
#include <QPointer>

class QSocketNotifier;

namespace est {
class FronteraErrores;
}

namespace est::ui {

// The application object of the window program. Every event passes through notify(), so it is
// the one boundary where an exception that a window did not handle is caught and told to the
// operator (FronteraErrores) instead of ending the program. It also turns SIGTERM and SIGINT
// into an orderly end of the event loop.
class Aplicacion : public QApplication {
    Q_OBJECT
public:
    Aplicacion(int& argc, char** argv);

    void fijarFrontera(FronteraErrores* frontera) { frontera_ = frontera; }
    bool notify(QObject* receptor, QEvent* evento) override;

    // Closes every window (a modal dialog counts as cancelled) and leaves every running event
    // loop, so that main() returns `codigo` after the windows and the database are let go.
    static void terminar(int codigo);
    // Ends the program through terminar() with 128 + the signal when SIGTERM or SIGINT
    // arrives (the handlers of est::senales must be installed).
    void atenderSenales();

private:
    FronteraErrores* frontera_ = nullptr;
    QPointer<QSocketNotifier> avisoSenal_;
};

} // namespace est::ui
