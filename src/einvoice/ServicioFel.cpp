// The requests of TGlobalFEL to the invoicing service and what is stored from their replies.
#include "core/acceso/ArchivoPrivado.h"

#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/ClienteHttp.h"
#include "einvoice/DocumentoFel.h"
#include "einvoice/IntentoEnvioFel.h"
#include "einvoice/TGlobalFEL.h"
#include "einvoice/VeredictoFel.h"
#include "parking/ImportesFactura.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace est {

namespace {

const QString kSinApi =
    QStringLiteral("Inconvenientes al conectar con el API, Revisa las Rutas !!!");

const QString kResultadoDesconocido = QStringLiteral(
    "El servicio de facturación no respondió a tiempo: no se sabe si la factura fue aceptada. "
    "Queda pendiente; el próximo envío consultará su estado antes de enviarla de nuevo.");

} // namespace

QString TGlobalFEL::GetValue(const QByteArray& json, const QString& clave, const QString& actual) {
    QJsonParseError error{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        return {};
    }
    if (!d.isObject() || !d.object().contains(clave)) {
        return actual;
    }
    const QJsonValue v = d.object().value(clave);
    QString texto;
    if (v.isBool()) {
        texto = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (v.isString()) {
        texto = v.toString();
    } else if (v.isDouble()) {
        texto = QString::number(v.toDouble(), 'g', 17);
    } else if (v.isObject() || v.isArray()) {
        texto = QString::fromUtf8(v.isObject()
                                      ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                      : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    }
    return texto.isEmpty() ? actual : texto;
}

bool TGlobalFEL::SuccesSendJson(const QString& resultado) {
    const qsizetype desde = resultado.indexOf(QLatin1String("success:"));
    const qsizetype hasta = resultado.indexOf(QLatin1String(",contenido:"));
    if (desde < 0 || hasta < desde) {
        return false;
    }
    return resultado.mid(desde, hasta - desde) == QLatin1String("success:true");
}

QString TGlobalFEL::ContenidoSendJson(const QString& resultado) {
    const QString marca = QStringLiteral("contenido:");
    const qsizetype desde = resultado.indexOf(marca);
    if (desde < 0) {
        return {};
    }
    const qsizetype inicio = desde + marca.size();
    const qsizetype fin = resultado.indexOf(QLatin1Char('}'), inicio);
    return resultado.mid(inicio, fin < 0 ? -1 : fin - inicio);
}

QStringList TGlobalFEL::GetDateServer() {
    const RespuestaHttp r = cliente().get(QStringLiteral("/FEL/GetDate"));
    if (!r.exito()) {
        global_.avisos().error(r.error.isEmpty() ? kSinApi : r.error);
        return {QStringLiteral("FALSE"), QString()};
    }
    return {QStringLiteral("TRUE"), QString::fromUtf8(r.cuerpo).trimmed()};
}

QString TGlobalFEL::GetCUFE(const QJsonArray& arreglo) {
    const RespuestaHttp r = cliente().post(QStringLiteral("/FEL/GetCufe"),
                                           QJsonDocument(arreglo).toJson(QJsonDocument::Compact));
    if (!r.exito()) {
        global_.avisos().error(r.error.isEmpty() ? kSinApi : r.error);
        return {};
    }
    return QString::fromUtf8(r.cuerpo).trimmed();
}

QString TGlobalFEL::GetPDF(const QJsonObject& documento, qlonglong hmovid) {
    const QJsonObject f = documento.value(QStringLiteral("FACTURA")).toObject();
    try {
        return CreaPDF(hmovid, f.value(QStringLiteral("NUMERO")).toString(),
                       f.value(QStringLiteral("FECHAENVIO")).toString(),
                       f.value(QStringLiteral("CUFE")).toString(),
                       f.value(QStringLiteral("CODPREFIJO")).toString(),
                       f.value(QStringLiteral("TIPOFEL")).toString());
    } catch (...) {
        bitacora::excepcion(QStringLiteral("PDF de la factura %1").arg(hmovid),
                            bitacora::Nivel::Error);
        return {};
    }
}

QString TGlobalFEL::SendJSON(QJsonArray arreglo, QJsonObject documento, const QString& numero,
                             const QString& prefijo, const QString& emisor, qlonglong hmovid) {
    auto& avisos = global_.avisos();
    ultimoResultado_.clear();
    const auto conFactura = [&](const QString& clave, const QString& valor) {
        QJsonObject f = documento.value(QStringLiteral("FACTURA")).toObject();
        f.insert(clave, valor);
        documento.insert(QStringLiteral("FACTURA"), f);
        arreglo = QJsonArray{documento};
    };

    const QString cufe = GetCUFE(arreglo);
    if (cufe.isEmpty()) {
        avisos.advertencia(QStringLiteral("Incosistencias al Crear el CUFE"));
        return {};
    }
    conFactura(QStringLiteral("CUFE"), cufe);
    const QString pdf = GetPDF(documento, hmovid);
    if (pdf.isEmpty()) {
        avisos.advertencia(QStringLiteral("Incosistencias al Crear el PDF"));
        return {};
    }
    conFactura(QStringLiteral("PDF"), pdf);

    ultimoResultado_ = QStringLiteral("{success:false,contenido:'}");
    const QByteArray cuerpo = QJsonDocument(arreglo).toJson(QJsonDocument::Compact);
    // The last document sent stays in the documents folder for support.
    QFile guardado(
        QDir(global_.sesion().RutaTemporal).filePath(QStringLiteral("factElectronicaestac.json")));
    if (abrirPrivado(guardado, QIODevice::Truncate)) {
        guardado.write(QJsonDocument(documento).toJson(QJsonDocument::Compact));
    }

    const QJsonObject transaccion{
        {QStringLiteral("NITEMPRESA"), emisor},
        {QStringLiteral("TIPODOC"), QStringLiteral("1")},
        {QStringLiteral("DOCUMENTO"), prefijo + QLatin1Char('-') + numero},
        {QStringLiteral("AMBIENTE"), QStringLiteral("1")}};
    const RespuestaHttp rt =
        cliente().post(QStringLiteral("/FEL/CreateTransaction"),
                       QJsonDocument(transaccion).toJson(QJsonDocument::Compact));
    // The service answers the invoice number itself: "000123" is not "123".
    const QString respuestaTransaccion = QString::fromUtf8(rt.cuerpo).trimmed();
    if (!rt.exito() || respuestaTransaccion != numero) {
        avisos.error(QStringLiteral("Inconvenientes al Crear la Transaccion, Posiblemente NO estas "
                                    "en Produccion !!!"));
        return ultimoResultado_;
    }

    // On record before the invoice leaves: if no verdict is stored (a timeout, an odd reply,
    // a kill before the commit) the next sending asks the service first.
    try {
        intento_fel::registrar(global_.conexion(), hmovid);
    } catch (const db::ErrorBD& e) {
        avisos.error(QStringLiteral("No se pudo registrar el envío de la factura; no se envió.\r") +
                     e.texto());
        return ultimoResultado_;
    }
    const RespuestaHttp re = cliente().post(QStringLiteral("/FEL/SendJsonFel"), cuerpo);
    if (!re.error.isEmpty()) {
        // Not sent at all (a configuration to mend): nothing to ask about later.
        olvidarIntento(hmovid);
        avisos.error(re.error);
        return ultimoResultado_;
    }
    if (re.vencida) {
        // The invoice may have reached the service and been accepted after the time limit:
        // it stays pending, and the next sending asks about it first.
        avisos.error(kResultadoDesconocido);
        return ultimoResultado_;
    }
    if (!re.conectado) {
        avisos.error(QString::fromUtf8("Inconvenientes al conectar con el WebService, Revisa las "
                                       "Rutas en Configuraciones de AdministraciÃ³n !!!"));
        return ultimoResultado_;
    }
    const VeredictoFel veredicto = veredictoEnvio(re, respuestaTransaccion);
    if (!guardarVeredicto(hmovid, veredicto)) {
        return ultimoResultado_;
    }
    const bool exitosa = veredicto.tipo == VeredictoFel::Tipo::Aceptada;
    ultimoResultado_ = (exitosa ? QStringLiteral("{success:true,contenido:")
                                : QStringLiteral("{success:false,contenido:")) +
                       veredicto.contenido + QLatin1Char('}');
    return ultimoResultado_;
}

QString TGlobalFEL::nitEmpresa() const {
    return global_.ajustes().LeerVarios(Ajuste::Nit) + QLatin1Char('-') +
           global_.ajustes().LeerVarios(Ajuste::DigitoVerificacion);
}

db::Filas TGlobalFEL::facturasAConsultar(const QString& hmovid) {
    QString sql = QStringLiteral(
        "SELECT H.HMOVID, H.CODPREFIJO, H.CONS, H.FECHAFIN, H.TIPO, H.HORAS, H.SUBTOTALART, "
        "H.IVAART, H.SUBTOTALADI, H.IVAADI, H.SUBTOTALREC, H.IVAREC, H.SUBTOTAL, H.IVA, H.TOTAL, "
        "H.DESCU, TER.CEDULA FROM HISTOMOV H JOIN VEHICULO V ON H.VEHID = V.VEHID "
        "JOIN TERCEROS TER ON V.TERID = TER.TERID");
    db::Parametros parametros;
    if (!hmovid.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE H.HMOVID = ?");
        parametros.append(hmovid.trimmed().toLongLong());
    }
    sql += QStringLiteral(" ORDER BY H.HMOVID");
    return global_.conexion().consultar(sql, parametros);
}

RespuestaHttp TGlobalFEL::consultarEstado(const db::Fila& f, const QString& nit) {
    // The amounts the document stated: its base and its payable total.
    const ImportesFactura importes = importesFactura(f);
    const QJsonObject cuerpo{
        {QStringLiteral("prefijo"), f.texto(QStringLiteral("CODPREFIJO"))},
        {QStringLiteral("numero"), f.texto(QStringLiteral("CONS"))},
        {QStringLiteral("nitSucursal"), DividirNit(nit).numero},
        {QStringLiteral("tipofel"), QStringLiteral("1")},
        {QStringLiteral("fecha"),
         f.fecha(QStringLiteral("FECHAFIN")).date().toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("baseTotal"), importes.base.aDouble()},
        {QStringLiteral("baseConImpuesto"), importes.total.aDouble()},
        {QStringLiteral("nitCliente"), DividirNit(f.texto(QStringLiteral("CEDULA"))).numero},
    };
    return cliente().post(QStringLiteral("/FEL/UpdateFEL"),
                          QJsonDocument(cuerpo).toJson(QJsonDocument::Compact));
}

QString TGlobalFEL::ActualizaFELKRVVP(const QString& hmovid) {
    const QString nit = nitEmpresa();
    QString resultado;
    try {
        const db::Filas filas = facturasAConsultar(hmovid);
        if (filas.empty()) {
            return QStringLiteral("No se Encontraron Documentos a Actualizar!!!");
        }
        for (const db::Fila& f : filas) {
            const RespuestaHttp r = consultarEstado(f, nit);
            // An HTTP error or a reply that is not a JSON object says nothing about the
            // invoice: it is reported and the row is left as it is.
            if (!r.exito() || !QJsonDocument::fromJson(r.cuerpo).isObject()) {
                throw std::runtime_error("sin respuesta válida");
            }
            const QString success = GetValue(r.cuerpo, QStringLiteral("success"), {});
            const QString contenido = GetValue(r.cuerpo, QStringLiteral("contenido"), {});
            // A CUFE is taken only from a reply that does not reject the invoice and fits the
            // column, and a CUFE the row holds (an accepted invoice) is never erased by a
            // later reply. A known verdict settles a sending whose outcome was unknown.
            const VeredictoFel v = veredictoConsulta(r);
            const qlonglong id = f.entero(QStringLiteral("HMOVID"));
            auto t = global_.conexion().iniciar();
            t.ejecutar(
                QStringLiteral("UPDATE HISTOMOV SET MENSAJEFE = ?, ESTADODIAN = ?, "
                               "CUFE = COALESCE(CAST(? AS VARCHAR(300)), CUFE) WHERE HMOVID = ?"),
                {contenido.left(kAnchoMensajeFe), v.estado,
                 v.tipo == VeredictoFel::Tipo::Aceptada ? QVariant(v.cufe) : QVariant(), id});
            if (v.tipo == VeredictoFel::Tipo::Aceptada || v.tipo == VeredictoFel::Tipo::Rechazada) {
                intento_fel::cerrar(t, id);
            }
            t.confirmar();
            resultado =
                success.toUpper() == QLatin1String("TRUE") ? QStringLiteral("EXITOSA") : contenido;
        }
    } catch (const std::exception&) {
        global_.avisos().error(
            QStringLiteral("Inconvenientes al Conectar con la API, No es Posible "
                           "Descargar los Estados de la Facturas!!!"));
    }
    return resultado;
}

void CalentarServicioFel(const ConfiguracionFel& configuracion) {
    try {
        ClienteHttp(configuracion).post(QStringLiteral("/FEL/UpdateFEL"), {});
    } catch (...) {
        // the warm-up never stops the start-up
        bitacora::excepcion(QStringLiteral("Calentamiento del servicio de facturación"),
                            bitacora::Nivel::Informacion);
    }
}

} // namespace est
