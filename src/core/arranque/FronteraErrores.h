#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace est {

class Avisos;

namespace db {
class ErrorBD;
}

// The attachment is gone (server down, network cut, connection ended by an administrator):
// nothing more can run on it.
bool esConexionPerdida(const db::ErrorBD& error);

// What an operator reads of a database error: a Spanish sentence saying what happened, then
// the engine's own text (constraint and index names help a technician).
QString textoParaOperador(const db::ErrorBD& error);

// For a handler that catches a database error to go on (the window stays usable): tells the
// operator with textoParaOperador(), except a lost connection, which no window can mend and is
// thrown again for the program's error boundary (reconnect or close). Call it inside the catch.
void avisarErrorBD(Avisos& avisos, const db::ErrorBD& error);

// What the program does with a failure that no window handled, at the one place where every
// event of the windows passes (no exception may cross the event loop): a database error is
// shown with a Spanish sentence and the database's own text, and the window that raised it
// stays usable; a lost connection says so and offers to reconnect or to close the program
// (Escape reconnects: closing is only ever an explicit choice); anything else is shown with
// its text.
class FronteraErrores {
public:
    explicit FronteraErrores(Avisos& avisos) : avisos_(avisos) {}

    // Reconnects after a lost connection: false (after the engine's error in `error`) when the
    // database cannot be reached yet. Without it a lost connection is shown like any error.
    void fijarReconexion(std::function<bool(QString& error)> reconectar) {
        reconectar_ = std::move(reconectar);
    }
    // Closes the program in order when the operator declines to reconnect.
    void fijarCierre(std::function<void()> cerrar) { cerrar_ = std::move(cerrar); }

    // Tells the operator about `error` (the exception being handled).
    void atender(const std::exception_ptr& error);

private:
    void conexionPerdida(const db::ErrorBD& error);

    Avisos& avisos_;
    std::function<bool(QString&)> reconectar_;
    std::function<void()> cerrar_;
    // While one failure is being told (its message box runs events), the next ones of the same
    // cause (a repaint that reads more rows, a timer) are not stacked on the screen.
    bool atendiendo_ = false;
};

} // namespace est
