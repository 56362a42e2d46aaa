#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace est::pruebas {

// The invoicing service on 127.0.0.1, on a free port, in a thread of its own. Each path
// answers what the test set (status 200); a path set to `kSinRespuesta` never answers.
// Plain HTTP, or HTTPS with the given certificate and key files.
class ServicioFelFalso {
public:
    static inline const std::string kSinRespuesta = "<sin respuesta>";

    explicit ServicioFelFalso(const QString& certificado = {}, const QString& llave = {});
    ~ServicioFelFalso();

    // "http://127.0.0.1:PORT" or "https://localhost:PORT".
    QString direccion() const;
    bool activo() const { return puerto_ > 0; }

    void responder(const std::string& ruta, const std::string& cuerpo, int estado = 200);
    // Runs `accion` (on the service's thread) when a request for `ruta` arrives, before it is
    // answered: a test kills the client there.
    void alRecibir(const std::string& ruta, std::function<void()> accion);

    struct Peticion {
        std::string metodo, ruta;
        QByteArray cuerpo;
        std::string objetivo;                           // path and query as sent
        std::multimap<std::string, std::string> params; // the query, decoded
        std::string param(const std::string& nombre) const {
            const auto it = params.find(nombre);
            return it == params.end() ? std::string() : it->second;
        }
    };
    // Answers every request whose reply is not fixed by responder(): the body, or
    // kSinRespuesta. Runs on the server's thread.
    void responderCon(std::function<std::string(const Peticion&)> respuesta);
    std::vector<Peticion> peticiones() const;
    // The body of the last request to `ruta`; empty when there was none.
    QByteArray cuerpoDe(const std::string& ruta) const;

private:
    std::unique_ptr<httplib::Server> servidor_;
    std::thread hilo_;
    int puerto_ = 0;
    bool tls_ = false;
    std::atomic<bool> terminando_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<std::string, int>> respuestas_;
    std::map<std::string, std::function<void()>> acciones_;
    std::vector<Peticion> peticiones_;
    std::function<std::string(const Peticion&)> dinamica_;
};

// A throw-away self-signed certificate for "localhost" made with openssl; false when openssl
// is missing.
bool crearCertificado(const QString& carpeta, QString* certificado, QString* llave);

} // namespace est::pruebas
