#include "einvoice/VeredictoFel.h"

#include "einvoice/ClienteHttp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace est {

namespace {

const QString kSinRespuestaValida =
    QStringLiteral("El servicio de facturación no dio una respuesta válida: no se sabe si la "
                   "factura fue aceptada. Queda pendiente y se consultará su estado antes de "
                   "enviarla de nuevo.");
const QString kSinVeredicto =
    QStringLiteral("El servicio de facturación aún no da un veredicto sobre la factura: queda "
                   "pendiente y se consultará de nuevo antes de enviarla.");
const QString kSinCufe =
    QStringLiteral("El servicio de facturación dio la factura por aceptada sin un CUFE válido: "
                   "queda pendiente y se consultará su estado antes de enviarla de nuevo.");

// A JSON value as text: strings as they are, numbers and booleans written out.
QString texto(const QJsonObject& o, const char* clave) {
    const QJsonValue v = o.value(QLatin1String(clave));
    if (v.isString()) {
        return v.toString();
    }
    if (v.isBool()) {
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (v.isDouble()) {
        return QString::number(v.toDouble(), 'g', 17);
    }
    return {};
}

// The message as the row stores it: no quotes, at most its width.
QString limpiar(QString contenido) {
    contenido.remove(QLatin1Char('\''));
    contenido.remove(QLatin1Char('"'));
    return contenido.left(kAnchoMensajeFe);
}

std::optional<QJsonObject> objeto(const RespuestaHttp& r) {
    if (!r.exito()) {
        return std::nullopt;
    }
    const QJsonDocument d = QJsonDocument::fromJson(r.cuerpo);
    if (!d.isObject()) {
        return std::nullopt;
    }
    return d.object();
}

bool cufeUtil(const QString& cufe) {
    return !cufe.trimmed().isEmpty() && cufe.size() <= kAnchoCufe;
}

// What every verdict takes from the object; `tipo` is set by the caller.
VeredictoFel leer(const QJsonObject& o, const QString& contenidoPrevio) {
    VeredictoFel v;
    v.estado = texto(o, "estado").trimmed().left(kAnchoEstadoDian);
    v.fecha = texto(o, "fechatransaccion").left(kAnchoFechaEnvio);
    const QString contenido = texto(o, "contenido");
    v.contenido = limpiar(contenido.isEmpty() ? contenidoPrevio : contenido);
    return v;
}

VeredictoFel desconocida(const QString& mensaje, VeredictoFel v = {}) {
    v.tipo = VeredictoFel::Tipo::Desconocida;
    v.cufe.clear();
    // The service's own words first, when it said anything, then why it is kept pending.
    v.contenido =
        limpiar(v.contenido.isEmpty() ? mensaje : v.contenido + QStringLiteral(" - ") + mensaje);
    return v;
}

} // namespace

VeredictoFel veredictoEnvio(const RespuestaHttp& respuesta, const QString& contenidoPrevio) {
    const auto o = objeto(respuesta);
    if (!o) {
        return desconocida(kSinRespuestaValida);
    }
    VeredictoFel v = leer(*o, contenidoPrevio);
    if (v.estado.isEmpty()) {
        return desconocida(kSinRespuestaValida, v);
    }
    if (v.estado.toUpper() != QLatin1String("EXITOSA")) {
        v.tipo = VeredictoFel::Tipo::Rechazada;
        return v;
    }
    const QString cufe = texto(*o, "cufe").trimmed();
    if (!cufeUtil(cufe)) {
        return desconocida(kSinCufe, v);
    }
    v.tipo = VeredictoFel::Tipo::Aceptada;
    v.cufe = cufe;
    return v;
}

VeredictoFel veredictoConsulta(const RespuestaHttp& respuesta) {
    const auto o = objeto(respuesta);
    if (!o) {
        return desconocida(kSinRespuestaValida);
    }
    VeredictoFel v = leer(*o, {});
    const QString cufe = texto(*o, "cufe").trimmed();
    const QString estado = v.estado.toUpper();
    if (estado == QLatin1String("RECHAZADA")) {
        v.tipo = VeredictoFel::Tipo::Rechazada;
        return v;
    }
    if (cufeUtil(cufe)) {
        v.tipo = VeredictoFel::Tipo::Aceptada;
        v.cufe = cufe;
        return v;
    }
    if (cufe.isEmpty() && estado.isEmpty()) {
        v.tipo = VeredictoFel::Tipo::NoLaConoce;
        return v;
    }
    return desconocida(estado == QLatin1String("EXITOSA") ? kSinCufe : kSinVeredicto, v);
}

} // namespace est
