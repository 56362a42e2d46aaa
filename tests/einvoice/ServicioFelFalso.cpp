#include "ServicioFelFalso.h"

#include <QDir>
#include <QProcess>
#include <chrono>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace est::pruebas {

ServicioFelFalso::ServicioFelFalso(const QString& certificado, const QString& llave) {
    if (!certificado.isEmpty()) {
        servidor_ = std::make_unique<httplib::SSLServer>(certificado.toStdString().c_str(),
                                                         llave.toStdString().c_str());
        tls_ = true;
    } else {
        servidor_ = std::make_unique<httplib::Server>();
    }
    const auto atender = [this](const httplib::Request& req, httplib::Response& res) {
        std::string cuerpo;
        int estado = 200;
        std::function<void()> accion;
        Peticion p{req.method, req.path, QByteArray(req.body.data(), qsizetype(req.body.size())),
                   req.target,
                   std::multimap<std::string, std::string>(req.params.begin(), req.params.end())};
        std::function<std::string(const Peticion&)> dinamica;
        {
            std::lock_guard<std::mutex> l(mutex_);
            peticiones_.push_back(p);
            if (const auto it = respuestas_.find(req.path); it != respuestas_.end()) {
                std::tie(cuerpo, estado) = it->second;
            } else {
                dinamica = dinamica_;
            }
            if (const auto it = acciones_.find(req.path); it != acciones_.end()) {
                accion = it->second;
            }
        }
        if (accion) {
            accion();
        }
        if (dinamica) {
            cuerpo = dinamica(p);
        }
        if (cuerpo == kSinRespuesta) {
            // Holds the connection until the client gives up or the test ends.
            for (int i = 0; i < 100 && !terminando_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return;
        }
        res.status = estado;
        res.set_content(cuerpo, "text/plain; charset=utf-8");
    };
    // Replies leave at once, as a production server sends them: without TCP_NODELAY the second
    // write of each reply waits for the client's delayed acknowledgement (about 40 ms on
    // loopback). The listening socket's option is inherited by every accepted connection.
    servidor_->set_socket_options([](auto s) {
        httplib::default_socket_options(s);
        const int si = 1;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
    });
    servidor_->Get(R"(/.*)", atender);
    servidor_->Post(R"(/.*)", atender);
    servidor_->Put(R"(/.*)", atender);
    puerto_ = servidor_->bind_to_any_port("127.0.0.1");
    if (puerto_ > 0) {
        hilo_ = std::thread([this] { servidor_->listen_after_bind(); });
        // stop() only wakes a server that is already listening: a test that ends before the
        // thread got there would wait for it forever.
        for (int i = 0; i < 1000 && !servidor_->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

ServicioFelFalso::~ServicioFelFalso() {
    terminando_ = true;
    servidor_->stop();
    if (hilo_.joinable()) {
        hilo_.join();
    }
}

QString ServicioFelFalso::direccion() const {
    return (tls_ ? QStringLiteral("https://localhost:") : QStringLiteral("http://127.0.0.1:")) +
           QString::number(puerto_);
}

void ServicioFelFalso::responder(const std::string& ruta, const std::string& cuerpo, int estado) {
    std::lock_guard<std::mutex> l(mutex_);
    respuestas_[ruta] = {cuerpo, estado};
}

void ServicioFelFalso::alRecibir(const std::string& ruta, std::function<void()> accion) {
    std::lock_guard<std::mutex> l(mutex_);
    acciones_[ruta] = std::move(accion);
}

void ServicioFelFalso::responderCon(std::function<std::string(const Peticion&)> respuesta) {
    std::lock_guard<std::mutex> l(mutex_);
    dinamica_ = std::move(respuesta);
}

std::vector<ServicioFelFalso::Peticion> ServicioFelFalso::peticiones() const {
    std::lock_guard<std::mutex> l(mutex_);
    return peticiones_;
}

QByteArray ServicioFelFalso::cuerpoDe(const std::string& ruta) const {
    std::lock_guard<std::mutex> l(mutex_);
    for (auto it = peticiones_.rbegin(); it != peticiones_.rend(); ++it) {
        if (it->ruta == ruta) {
            return it->cuerpo;
        }
    }
    return {};
}

bool crearCertificado(const QString& carpeta, QString* certificado, QString* llave) {
    *certificado = QDir(carpeta).filePath(QStringLiteral("servicio.crt"));
    *llave = QDir(carpeta).filePath(QStringLiteral("servicio.key"));
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
             QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost"),
             QStringLiteral("-keyout"), *llave, QStringLiteral("-out"), *certificado});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace est::pruebas
