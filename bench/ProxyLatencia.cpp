#include "ProxyLatencia.h"

#include "SocketsLocales.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <deque>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace est::bench {

namespace {

using Reloj = std::chrono::steady_clock;

void sinNagle(int s) {
    const int uno = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
}

} // namespace

// Whose turn it is on one connection: true once the server has sent something since the
// client last spoke (and before the client's first word).
struct ProxyLatencia::Turno {
    std::atomic<bool> respondio{true};
};

// One direction of one connection: a reader stamps each chunk with the moment it is due and a
// writer sends it then, so chunks in flight overlap as on a real link.
struct ProxyLatencia::Tramo {
    struct Trozo {
        Reloj::time_point vence;
        std::vector<char> bytes; // empty: the sender closed its side
    };

    int origen;
    int destino;
    std::chrono::milliseconds retardo;
    Turno& turno;
    std::atomic<std::uint64_t>* vueltas; // the client's direction counts; null the server's
    std::mutex mutex;
    std::condition_variable hay;
    std::deque<Trozo> cola;
    std::thread lector;
    std::thread escritor;

    Tramo(int o, int d, std::chrono::milliseconds r, Turno& t, std::atomic<std::uint64_t>* v)
        : origen(o), destino(d), retardo(r), turno(t), vueltas(v) {
        lector = std::thread([this] { leer(); });
        escritor = std::thread([this] { escribir(); });
    }
    ~Tramo() {
        lector.join();
        escritor.join();
    }

    void poner(Trozo t) {
        {
            std::lock_guard bloqueo(mutex);
            cola.push_back(std::move(t));
        }
        hay.notify_one();
    }

    void leer() {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t n = recv(origen, buffer.data(), buffer.size(), 0);
            if (n <= 0) {
                poner({Reloj::now() + retardo, {}});
                return;
            }
            if (vueltas == nullptr) {
                turno.respondio = true;
            } else if (turno.respondio.exchange(false)) {
                ++*vueltas;
            }
            poner({Reloj::now() + retardo, std::vector<char>(buffer.begin(), buffer.begin() + n)});
        }
    }

    void escribir() {
        for (;;) {
            Trozo t;
            {
                std::unique_lock bloqueo(mutex);
                hay.wait(bloqueo, [this] { return !cola.empty(); });
                t = std::move(cola.front());
                cola.pop_front();
            }
            std::this_thread::sleep_until(t.vence);
            if (t.bytes.empty()) {
                shutdown(destino, SHUT_WR);
                return;
            }
            std::size_t enviados = 0;
            while (enviados < t.bytes.size()) {
                const ssize_t n = send(destino, t.bytes.data() + enviados,
                                       t.bytes.size() - enviados, MSG_NOSIGNAL);
                if (n <= 0) {
                    shutdown(origen, SHUT_RD); // the reader ends and sends the close
                    return;
                }
                enviados += static_cast<std::size_t>(n);
            }
        }
    }
};

ProxyLatencia::ProxyLatencia(std::uint16_t puertoDestino, std::chrono::milliseconds retardo)
    : destino_(puertoDestino), retardo_(retardo) {
    escucha_ = pruebas::escucharEnLoopback(puerto_, "el proxy no pudo escuchar en 127.0.0.1");
    aceptador_ = std::thread([this] { aceptar(); });
}

void ProxyLatencia::aceptar() {
    for (;;) {
        const int cliente = accept(escucha_, nullptr, nullptr);
        if (cliente < 0 || cerrando_) {
            if (cliente >= 0) {
                close(cliente);
            }
            return;
        }
        const int servidor = pruebas::conectarALoopback(destino_);
        if (servidor < 0) {
            close(cliente);
            continue;
        }
        sinNagle(cliente);
        sinNagle(servidor);
        std::lock_guard bloqueo(mutex_);
        sockets_.push_back(cliente);
        sockets_.push_back(servidor);
        Turno& turno = *turnos_.emplace_back(std::make_unique<Turno>());
        tramos_.push_back(std::make_unique<Tramo>(cliente, servidor, retardo_, turno, &vueltas_));
        tramos_.push_back(std::make_unique<Tramo>(servidor, cliente, retardo_, turno, nullptr));
    }
}

ProxyLatencia::~ProxyLatencia() {
    cerrando_ = true;
    shutdown(escucha_, SHUT_RDWR);
    close(escucha_);
    aceptador_.join();
    std::lock_guard bloqueo(mutex_);
    for (int s : sockets_) {
        shutdown(s, SHUT_RDWR);
    }
    tramos_.clear(); // joins every reader and writer
    for (int s : sockets_) {
        close(s);
    }
}

} // namespace est::bench
