#include "core/db/CancelacionPorSenal.h"

#include "core/arranque/Senales.h"

#include <atomic>
#include <chrono>
#include <firebird/Interface.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>

namespace est::db {

namespace {

struct Vigiladas {
    std::mutex mutex;
    std::set<Firebird::IAttachment*> attachments;
};

// Never destroyed: the watcher thread may still look at it while the program ends.
Vigiladas& vigiladas() {
    static auto* v = new Vigiladas;
    return *v;
}

void cancelarTodo() {
    auto& v = vigiladas();
    const std::lock_guard<std::mutex> cerrojo(v.mutex);
    for (Firebird::IAttachment* att : v.attachments) {
        Firebird::IStatus* status = Firebird::fb_get_master_interface()->getStatus();
        Firebird::CheckStatusWrapper envoltura(status);
        // Fails harmlessly when nothing runs on it.
        att->cancelOperation(&envoltura, fb_cancel_raise);
        status->dispose();
    }
}

} // namespace

void cancelarOperacionesAlRecibirSenal() {
    static std::atomic<bool> iniciada{false};
    const int aviso = senales::descriptorAviso();
    if (aviso < 0 || iniciada.exchange(true)) {
        return;
    }
    std::thread([aviso] {
        // The pipe is left unread: other waiters (a prompt on the terminal) read it too.
        pollfd espera{aviso, POLLIN, 0};
        while (senales::recibida() == 0) {
            poll(&espera, 1, 1000);
        }
        // Each later request too: the rollback and the detach are not requests, and a command
        // that ends no longer starts any.
        for (;;) {
            cancelarTodo();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }).detach();
}

namespace cancelacion {

void vigilar(Firebird::IAttachment* attachment) {
    auto& v = vigiladas();
    const std::lock_guard<std::mutex> cerrojo(v.mutex);
    v.attachments.insert(attachment);
}

void olvidar(Firebird::IAttachment* attachment) {
    auto& v = vigiladas();
    const std::lock_guard<std::mutex> cerrojo(v.mutex);
    v.attachments.erase(attachment);
}

} // namespace cancelacion

} // namespace est::db
