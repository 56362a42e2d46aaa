#include "core/db/EsperaServidor.h"

#include <algorithm>
#include <condition_variable>
#include <firebird/Interface.h>
#include <mutex>
#include <set>
#include <thread>

namespace est::db {

namespace {
// The setting's default until the settings are read (the sign-in comes first).
std::atomic<int> segundosEspera{60};
} // namespace

// The requests under watch and the one thread that aborts those whose limit ran out. Never
// destroyed: the thread may still look at it while the program ends.
struct VigiaServidor {
    std::mutex mutex;
    std::condition_variable cambio;
    std::set<EsperaServidor*> esperas;
    bool hilo = false;

    static VigiaServidor& instancia() {
        static auto* v = new VigiaServidor;
        return *v;
    }

    void agregar(EsperaServidor* e) {
        const std::lock_guard<std::mutex> cerrojo(mutex);
        esperas.insert(e);
        if (!hilo) {
            hilo = true;
            std::thread([this] { vigilar(); }).detach();
        }
        cambio.notify_one();
    }

    void quitar(EsperaServidor* e) {
        const std::lock_guard<std::mutex> cerrojo(mutex);
        esperas.erase(e);
    }

    void vigilar() {
        std::unique_lock<std::mutex> cerrojo(mutex);
        for (;;) {
            const auto ahora = std::chrono::steady_clock::now();
            // A request paused now (its caller handling a row) resumes without a word: looked
            // at again within a second.
            auto proximo = esperas.empty() ? std::chrono::steady_clock::time_point::max()
                                           : ahora + std::chrono::seconds(1);
            for (EsperaServidor* e : esperas) {
                if (!e->vigilada_ || e->abandonada_) {
                    continue;
                }
                if (e->limite_ <= ahora) {
                    // Marked before the link is closed: the call waiting on it may return with
                    // its network error and ask before this thread runs another instruction.
                    e->abandonada_ = true;
                    Firebird::IStatus* status = Firebird::fb_get_master_interface()->getStatus();
                    Firebird::CheckStatusWrapper envoltura(status);
                    e->attachment_->cancelOperation(&envoltura, fb_cancel_abort);
                    status->dispose();
                } else {
                    proximo = std::min(proximo, e->limite_);
                }
            }
            if (proximo == std::chrono::steady_clock::time_point::max()) {
                cambio.wait(cerrojo);
            } else {
                cambio.wait_until(cerrojo, proximo);
            }
        }
    }
};

void fijarEsperaServidor(int segundos) {
    segundosEspera = segundos > 0 ? segundos : 0;
}

int esperaServidor() {
    return segundosEspera.load();
}

EsperaServidor::EsperaServidor(Firebird::IAttachment* attachment, int segundosDeBloqueo)
    : attachment_(attachment), registrada_(attachment && esperaServidor() > 0),
      segundos_(esperaServidor() + std::max(segundosDeBloqueo, 0)) {
    if (registrada_) {
        reanudar();
        VigiaServidor::instancia().agregar(this);
    }
}

EsperaServidor::~EsperaServidor() {
    if (registrada_) {
        VigiaServidor::instancia().quitar(this);
    }
}

void EsperaServidor::pausar() {
    if (!registrada_) {
        return;
    }
    auto& v = VigiaServidor::instancia();
    const std::lock_guard<std::mutex> cerrojo(v.mutex);
    vigilada_ = false;
}

void EsperaServidor::reanudar() {
    if (!registrada_) {
        return;
    }
    // A limit only moves later, and the watcher looks again within a second: no need to wake it.
    auto& v = VigiaServidor::instancia();
    const std::lock_guard<std::mutex> cerrojo(v.mutex);
    vigilada_ = true;
    limite_ = std::chrono::steady_clock::now() + std::chrono::seconds(segundos_);
}

QString textoServidorSinRespuesta(int segundos) {
    return QStringLiteral("El servidor de la base de datos no respondió en %1 segundos "
                          "(GESPERASERVIDOR): la operación en curso se abandonó entera, sin "
                          "dejar nada a medias. Revise la red y el servidor; si estaba grabando, "
                          "consulte si quedó registrada antes de repetirla.")
        .arg(segundos);
}

} // namespace est::db
