#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace est::bench {

// A TCP forwarder on 127.0.0.1 that delivers every byte `retardo` after it arrived, in each
// direction: a network link with that one-way latency and no bandwidth limit, put between a
// client and a server on the same machine. Each accepted connection is forwarded to
// 127.0.0.1:`puertoDestino`.
//
// It also counts the round trips it carries: a turn begins when the client sends after the
// server has answered (or for the first time on a connection), so a burst of requests sent
// without waiting counts once and so does a reply that arrives in several pieces. That is the
// number of times the client waited a whole link's latency for the server.
class ProxyLatencia {
public:
    ProxyLatencia(std::uint16_t puertoDestino, std::chrono::milliseconds retardo);
    ~ProxyLatencia();
    ProxyLatencia(const ProxyLatencia&) = delete;
    ProxyLatencia& operator=(const ProxyLatencia&) = delete;

    // The port it listens on (chosen by the system).
    std::uint16_t puerto() const { return puerto_; }
    // The round trips of every connection so far (see above).
    std::uint64_t vueltas() const { return vueltas_.load(); }

private:
    struct Tramo;
    struct Turno;
    void aceptar();

    std::uint16_t destino_;
    std::chrono::milliseconds retardo_;
    int escucha_ = -1;
    std::uint16_t puerto_ = 0;
    std::atomic<bool> cerrando_{false};
    std::atomic<std::uint64_t> vueltas_{0};
    std::mutex mutex_;
    std::vector<int> sockets_;
    std::vector<std::unique_ptr<Turno>> turnos_;
    std::vector<std::unique_ptr<Tramo>> tramos_;
    std::thread aceptador_;
};

} // namespace est::bench
