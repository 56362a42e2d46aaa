#include "einvoice/ClienteHttp.h"

#include "core/arranque/Senales.h"
#include "einvoice/ConfiguracionFel.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace est {

ClienteHttp::ClienteHttp(const ConfiguracionFel& c) {
    configurar(c);
}

void ClienteHttp::configurar(const ConfiguracionFel& c) {
    if (ocupado_) {
        return;
    }
    // Open connections keep the TLS settings they were made with.
    if (red_ && (c.direccionServicio != direccion_ || c.archivoCA != archivoCA_)) {
        red_.reset();
    }
    direccion_ = c.direccionServicio;
    milisegundos_ = c.segundosEspera * 1000;
    archivoCA_ = c.archivoCA;
}

ClienteHttp::~ClienteHttp() = default;

RespuestaHttp ClienteHttp::get(const QString& ruta) {
    return enviar(QByteArrayLiteral("GET"), ruta, {});
}

RespuestaHttp ClienteHttp::post(const QString& ruta, const QByteArray& cuerpo) {
    return enviar(QByteArrayLiteral("POST"), ruta, cuerpo);
}

RespuestaHttp ClienteHttp::put(const QString& ruta) {
    return enviar(QByteArrayLiteral("PUT"), ruta, {});
}

RespuestaHttp ClienteHttp::enviar(const QByteArray& metodo, const QString& ruta,
                                  const QByteArray& cuerpo) {
    // The request body and the reply belong to one operation: a second one must not start
    // while the first is awaited (a window event may try).
    if (ocupado_ || direccion_.isEmpty()) {
        return {};
    }
    ocupado_ = true;
    if (!red_) {
        red_ = std::make_unique<QNetworkAccessManager>();
    }
    QString base = direccion_;
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    // "api/Tercero/Crear" and "/api/Ventas/ActualizarCufe" both name a path under the address.
    const bool conBarra =
        ruta.isEmpty() || ruta.startsWith(QLatin1Char('/')) || ruta.startsWith(QLatin1Char('?'));
    QNetworkRequest peticion(
        QUrl(base + (conBarra ? ruta : QLatin1Char('/') + ruta), QUrl::StrictMode));
    peticion.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::ManualRedirectPolicy);
    if (!archivoCA_.isEmpty()) {
        const auto extra = QSslCertificate::fromPath(archivoCA_, QSsl::Pem);
        if (extra.isEmpty()) {
            // Without it the service's certificate would fail as an unexplained connection
            // error; the operator is told what is wrong with the file instead.
            ocupado_ = false;
            RespuestaHttp r;
            r.error = QFileInfo::exists(archivoCA_)
                          ? QStringLiteral("El archivo de autoridades GCAFEL (") + archivoCA_ +
                                QStringLiteral(") no es un certificado PEM")
                          : QStringLiteral("No existe el archivo de autoridades GCAFEL (") +
                                archivoCA_ + QLatin1Char(')');
            return r;
        }
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        auto autoridades = tls.caCertificates();
        autoridades += extra;
        tls.setCaCertificates(autoridades);
        peticion.setSslConfiguration(tls);
    }
    QNetworkReply* respuesta = red_->sendCustomRequest(peticion, metodo, cuerpo);
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    bool vencida = false;
    QObject::connect(&limite, &QTimer::timeout, &espera, [&] {
        vencida = true;
        respuesta->abort();
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // A program asked to end (SIGTERM, SIGINT) stops waiting: the outcome of a request already
    // sent is then unknown, as after a time-out.
    QTimer senal;
    QObject::connect(&senal, &QTimer::timeout, &espera, [&] {
        if (senales::recibida() != 0) {
            vencida = true;
            respuesta->abort();
        }
    });
    senal.start(100);
    limite.start(milisegundos_);
    if (!respuesta->isFinished()) {
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    }
    limite.stop();
    senal.stop();

    RespuestaHttp r;
    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    r.conectado = !vencida && estado.isValid();
    r.vencida = vencida;
    r.estado = estado.toInt();
    if (r.conectado) {
        r.cuerpo = respuesta->readAll();
    }
    respuesta->deleteLater();
    ocupado_ = false;
    return r;
}

} // namespace est
