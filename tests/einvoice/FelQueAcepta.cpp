#include "FelQueAcepta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace est::pruebas {

namespace {

QJsonObject facturaDe(const QByteArray& cuerpo) {
    return QJsonDocument::fromJson(cuerpo)
        .array()
        .at(0)
        .toObject()
        .value(QStringLiteral("FACTURA"))
        .toObject();
}

} // namespace

FelQueAcepta::FelQueAcepta(ServicioFelFalso& servicio, std::set<QString> rechazadas)
    : rechazadas_(std::move(rechazadas)) {
    servicio.responderCon([this](const ServicioFelFalso::Peticion& p) -> std::string {
        QString numero;
        std::string respuesta;
        const QJsonObject f = facturaDe(p.cuerpo);
        if (p.ruta == "/FEL/GetDate") {
            respuesta = "2024-03-15T17:40:05";
        } else if (p.ruta == "/FEL/GetCufe") {
            numero = f.value(QStringLiteral("NUMERO")).toString();
            respuesta =
                ("cufe-" + f.value(QStringLiteral("CODPREFIJO")).toString() + numero).toStdString();
        } else if (p.ruta == "/FEL/CreateTransaction") {
            const QString documento = QJsonDocument::fromJson(p.cuerpo)
                                          .object()
                                          .value(QStringLiteral("DOCUMENTO"))
                                          .toString();
            numero = documento.section(QLatin1Char('-'), 1);
            respuesta = numero.toStdString();
        } else if (p.ruta == "/FEL/SendJsonFel") {
            numero = f.value(QStringLiteral("NUMERO")).toString();
            const QString cufe = f.value(QStringLiteral("CUFE")).toString();
            std::lock_guard<std::mutex> l(mutex_);
            ++envios_[numero];
            if (rechazadas_.count(numero)) {
                respuesta = R"({"success":false,"contenido":"Rechazo FAD06 factura )" +
                            numero.toStdString() + R"(","estado":"RECHAZADA"})";
            } else {
                aceptadas_[numero] = cufe;
                respuesta = R"({"success":true,"contenido":"Documento aceptado","cufe":")" +
                            cufe.toStdString() +
                            R"(","fechatransaccion":"2024-03-15T17:40:09","estado":"EXITOSA"})";
            }
        } else if (p.ruta == "/FEL/UpdateFEL") {
            // The status query: what the service holds of the invoice, nothing when it never
            // received it.
            const QJsonObject consulta = QJsonDocument::fromJson(p.cuerpo).object();
            numero = consulta.value(QStringLiteral("numero")).toString();
            std::lock_guard<std::mutex> l(mutex_);
            ++consultas_[numero];
            if (const auto it = aceptadas_.find(numero); it != aceptadas_.end()) {
                respuesta = R"({"success":true,"contenido":"Documento aceptado","cufe":")" +
                            it->second.toStdString() + R"(","estado":"EXITOSA"})";
            } else if (envios_.count(numero)) {
                respuesta = R"({"success":false,"contenido":"Rechazo","estado":"RECHAZADA"})";
            } else {
                respuesta = R"({"success":false,"contenido":"Documento no encontrado"})";
            }
        }
        std::function<void(const std::string&, const QString&)> avisar;
        {
            std::lock_guard<std::mutex> l(mutex_);
            avisar = alRecibir_;
        }
        if (avisar) {
            avisar(p.ruta, numero);
        }
        return respuesta;
    });
}

std::map<QString, QString> FelQueAcepta::aceptadas() const {
    std::lock_guard<std::mutex> l(mutex_);
    return aceptadas_;
}

std::map<QString, int> FelQueAcepta::envios() const {
    std::lock_guard<std::mutex> l(mutex_);
    return envios_;
}

std::map<QString, int> FelQueAcepta::consultas() const {
    std::lock_guard<std::mutex> l(mutex_);
    return consultas_;
}

void FelQueAcepta::alRecibir(std::function<void(const std::string&, const QString&)> f) {
    std::lock_guard<std::mutex> l(mutex_);
    alRecibir_ = std::move(f);
}

} // namespace est::pruebas
