#include "ServidorCongelable.h"

#include "SocketsLocales.h"

namespace est::pruebas {

ServidorCongelable::ServidorCongelable() {
    escucha_ = escucharEnLoopback(puerto_, "no se pudo abrir el puerto del servidor congelable");
    aceptador_ = std::thread([this] { aceptar(); });
}

ServidorCongelable::~ServidorCongelable() {
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        cerrando_ = true;
        congelado_ = false;
        for (int s : sockets_) {
            shutdown(s, SHUT_RDWR);
        }
    }
    deshielo_.notify_all();
    shutdown(escucha_, SHUT_RDWR);
    aceptador_.join();
    for (auto& h : hilos_) {
        h.join();
    }
    for (int s : sockets_) {
        close(s);
    }
    close(escucha_);
}

std::string ServidorCongelable::rutaPorAqui(const std::string& rutaEnServidor) const {
    const auto dosPuntos = rutaEnServidor.find(':');
    return "127.0.0.1/" + std::to_string(puerto_) + rutaEnServidor.substr(dosPuntos);
}

void ServidorCongelable::congelar() {
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    congelado_ = true;
}

void ServidorCongelable::descongelar() {
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        congelado_ = false;
    }
    deshielo_.notify_all();
}

void ServidorCongelable::esperarDeshielo() {
    std::unique_lock<std::mutex> cerrojo(mutex_);
    deshielo_.wait(cerrojo, [this] { return !congelado_ || cerrando_; });
}

void ServidorCongelable::aceptar() {
    for (;;) {
        const int cliente = accept(escucha_, nullptr, nullptr);
        if (cliente < 0) {
            return; // closed by the destructor
        }
        const int servidor = conectarALoopback(3050);
        if (servidor < 0) {
            close(cliente);
            continue;
        }
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        if (cerrando_) {
            close(cliente);
            close(servidor);
            return;
        }
        sockets_.push_back(cliente);
        sockets_.push_back(servidor);
        hilos_.emplace_back([this, cliente, servidor] { pasar(cliente, servidor); });
        hilos_.emplace_back([this, cliente, servidor] { pasar(servidor, cliente); });
    }
}

// One direction: what arrives while frozen is held until the thaw.
void ServidorCongelable::pasar(int origen, int destino) {
    char buffer[65536];
    for (;;) {
        esperarDeshielo();
        const ssize_t n = recv(origen, buffer, sizeof buffer, 0);
        esperarDeshielo();
        if (n <= 0) {
            shutdown(destino, SHUT_WR);
            return;
        }
        for (ssize_t enviado = 0; enviado < n;) {
            const ssize_t m =
                send(destino, buffer + enviado, static_cast<size_t>(n - enviado), MSG_NOSIGNAL);
            if (m <= 0) {
                return;
            }
            enviado += m;
        }
    }
}

} // namespace est::pruebas
