#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace est::pruebas {

// A TCP forwarder on 127.0.0.1 to the Firebird server on 127.0.0.1:3050 that can be frozen:
// while frozen it keeps every connection open and passes no byte in either direction, as a
// server stopped dead (or a link that hangs without a word) looks to its clients. Thawed, it
// delivers what it held and carries on.
class ServidorCongelable {
public:
    ServidorCongelable();
    ~ServidorCongelable();
    ServidorCongelable(const ServidorCongelable&) = delete;
    ServidorCongelable& operator=(const ServidorCongelable&) = delete;

    // The port it listens on (chosen by the system).
    std::uint16_t puerto() const { return puerto_; }
    // "127.0.0.1/PUERTO:ruta" for a database named "servidor:ruta" on the loopback server.
    std::string rutaPorAqui(const std::string& rutaEnServidor) const;

    void congelar();
    void descongelar();

private:
    void aceptar();
    void pasar(int origen, int destino);
    void esperarDeshielo();

    int escucha_ = -1;
    std::uint16_t puerto_ = 0;
    std::mutex mutex_;
    std::condition_variable deshielo_;
    bool congelado_ = false;
    bool cerrando_ = false;
    std::vector<int> sockets_;
    std::vector<std::thread> hilos_;
    std::thread aceptador_;
};

} // namespace est::pruebas
