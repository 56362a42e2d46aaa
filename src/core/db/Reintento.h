#pragma once

#include "core/arranque/Senales.h"
#include "core/db/ErrorBD.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace est::db {

// Runs a whole transaction again while another terminal holds or has just changed the rows it
// needs (the engine reports the conflict when the other transaction ends). Several terminals
// queueing on one row can each lose a few rounds, so the bound is time, not attempts: after
// `limiteMs` (or once the program is asked to end) the conflict reaches the caller. A short random
// pause keeps the terminals from retrying in lockstep. `tambienDuplicada`: a unique-index refusal
// of a row another terminal created at the same moment is retried too (the second attempt finds the
// row).
template <typename F>
auto reintentarEnConflicto(F&& transaccion, bool tambienDuplicada = false, int limiteMs = 60000) {
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        try {
            return transaccion();
        } catch (const ErrorBD& e) {
            const bool reintentable = e.esConflicto() || (tambienDuplicada && e.esLlaveDuplicada());
            // A program asked to end (SIGTERM, SIGINT) stops waiting for the other terminal:
            // this transaction was rolled back whole.
            if (!reintentable || reloj.elapsed() > limiteMs || senales::recibida() != 0) {
                throw;
            }
            QThread::usleep(
                static_cast<unsigned long>(QRandomGenerator::global()->bounded(500, 5000)));
        }
    }
}

} // namespace est::db
