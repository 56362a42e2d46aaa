#pragma once

// What the files of this folder share to speak to the engine's interfaces: the engine's entry
// points, the status holder that turns an error into ErrorBD, references released on scope exit
// and the server's time limit around a request. Only the Firebird binding includes it.

#include "core/db/ErrorBD.h"
#include "core/db/EsperaServidor.h"

#include <QString>
#include <firebird/Interface.h>
#include <memory>

namespace est::db {

// Every statement is prepared, and every database created, in SQL dialect 1.
constexpr unsigned kDialecto = 1;

Firebird::IMaster* maestro();
Firebird::IUtil* utilidad();

// Status holder that turns an engine error into ErrorBD with the engine's full text.
class Estado {
public:
    Estado() : status_(maestro()->getStatus()), envoltura_(status_) {}
    ~Estado() { status_->dispose(); }
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &envoltura_; }
    bool fallo() { return (envoltura_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }

    // Throws ErrorBD when the last call failed.
    void verificar();

private:
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper envoltura_;
};

// Releases a reference-counted engine object when it goes out of scope.
template <typename T> struct Liberar {
    void operator()(T* p) const {
        if (p) {
            p->release();
        }
    }
};
template <> struct Liberar<Firebird::IXpbBuilder> {
    void operator()(Firebird::IXpbBuilder* p) const {
        if (p) {
            p->dispose();
        }
    }
};
template <typename T> using Ref = std::unique_ptr<T, Liberar<T>>;

// A bare path (a drive letter's colon aside) is opened by the embedded engine; "servidor:ruta",
// "inet://..." and "\\\\servidor\\ruta" (a named pipe) reach a server.
bool esRutaLocal(const QString& baseDatos);

// The error of a request abandoned at the server's time limit: the operator's message, with the
// codes of a lost connection so that the window offers to reconnect.
[[noreturn]] void lanzarServidorSinRespuesta();

// Runs requests to the engine under the server's time limit (embedded attachments are not
// watched).
template <typename F>
auto conLimite(Firebird::IAttachment* att, const QString& baseDatos, int esperaBloqueo, F&& f) {
    EsperaServidor espera(esRutaLocal(baseDatos) ? nullptr : att, esperaBloqueo);
    try {
        return f(espera);
    } catch (const ErrorBD&) {
        if (espera.abandonada()) {
            lanzarServidorSinRespuesta();
        }
        throw;
    }
}

} // namespace est::db
