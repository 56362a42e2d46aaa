#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QNetworkAccessManager;

namespace est {

struct ConfiguracionFel;

// The answer of one request. `conectado` is false when no HTTP answer came back: refused or
// unreachable address, TLS failure, timeout, or another request still being awaited.
struct RespuestaHttp {
    bool conectado = false;
    // No answer within the time limit: the request may still have reached the service.
    bool vencida = false;
    int estado = 0;
    QByteArray cuerpo;
    // Why the request was not even sent (a configuration the operator must mend); empty
    // otherwise.
    QString error;
    // Answered with a 2xx status.
    bool exito() const { return conectado && estado >= 200 && estado < 300; }
};

// A client of one service: requests run one at a time and are awaited in a local event loop,
// so windows keep painting meanwhile; each has the configured time limit. TLS peers are
// verified against the system's CAs plus an optional extra CA file. Nothing is logged: bodies
// carry customer data and invoices.
class ClienteHttp {
public:
    explicit ClienteHttp(const ConfiguracionFel& configuracion);
    ~ClienteHttp();
    ClienteHttp(const ClienteHttp&) = delete;
    ClienteHttp& operator=(const ClienteHttp&) = delete;

    // `ruta` is appended to the service address ("/FEL/GetDate"). JSON bodies.
    RespuestaHttp get(const QString& ruta);
    RespuestaHttp post(const QString& ruta, const QByteArray& cuerpo);
    // Without body. `ruta` may carry a query, already percent-encoded.
    RespuestaHttp put(const QString& ruta);

    bool ocupado() const { return ocupado_; }
    // Takes new settings; ignored while a request is awaited.
    void configurar(const ConfiguracionFel& configuracion);

private:
    RespuestaHttp enviar(const QByteArray& metodo, const QString& ruta, const QByteArray& cuerpo);

    QString direccion_;
    int milisegundos_ = 60000;
    QString archivoCA_;
    std::unique_ptr<QNetworkAccessManager> red_;
    bool ocupado_ = false;
};

} // namespace est
