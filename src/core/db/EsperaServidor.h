#pragma once

#include <QString>
#include <atomic>
#include <chrono>

namespace Firebird {
class IAttachment;
}

namespace est::db {

// How long a request to a database server may wait for its answer, in seconds, for every
// connection of this program (0: without a limit; 60 until set). A server that stops answering
// (frozen, a link that dropped without a word) would otherwise hold the terminal for good.
void fijarEsperaServidor(int segundos);
int esperaServidor();

// While it lives, requests wait for the server without a limit: a schema migration, whose
// commit may keep a server busy for minutes building an index over a year of invoices.
class SinLimiteServidor {
public:
    SinLimiteServidor() : antes_(esperaServidor()) { fijarEsperaServidor(0); }
    ~SinLimiteServidor() { fijarEsperaServidor(antes_); }
    SinLimiteServidor(const SinLimiteServidor&) = delete;
    SinLimiteServidor& operator=(const SinLimiteServidor&) = delete;

private:
    const int antes_;
};

// One request to a server under watch: when it has waited longer than the limit, its
// attachment is aborted (the link is closed), the engine call returns with an error and the
// server undoes the transaction when it comes back, so nothing is left half-written.
class EsperaServidor {
public:
    // `attachment` null (an embedded attachment, which a server cannot leave waiting): not
    // watched. A request that may wait on a row another terminal holds is given its lock
    // time-out on top: that wait is the server working, not a server gone.
    explicit EsperaServidor(Firebird::IAttachment* attachment, int segundosDeBloqueo = 0);
    ~EsperaServidor();
    EsperaServidor(const EsperaServidor&) = delete;
    EsperaServidor& operator=(const EsperaServidor&) = delete;

    // The time spent outside the engine (the caller's handling of a row) does not count.
    void pausar();
    void reanudar();

    // The limit ran out and the request was abandoned.
    bool abandonada() const { return abandonada_.load(); }

private:
    friend struct VigiaServidor;
    Firebird::IAttachment* attachment_;
    const bool registrada_;
    const int segundos_;
    std::chrono::steady_clock::time_point limite_{};
    bool vigilada_ = false;
    std::atomic<bool> abandonada_{false};
};

// The operator's message for a request abandoned after `segundos` seconds without an answer.
QString textoServidorSinRespuesta(int segundos);

} // namespace est::db
