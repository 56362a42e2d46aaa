#include "einvoice/Portal.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/comun/Progreso.h"
#include "core/parametros/TGlobalPar.h"

#include <QJsonDocument>
#include <QUrl>

namespace est {

namespace {

const QString kUnMomento = QStringLiteral("Un momento por favor...");
const QString kSinPortal = QStringLiteral("Inconvenientes al conectar con el Portal KRV, Revisa "
                                          "la Ruta y la Conexión !!!");

// Sale dates travel in the short date format, day first.
QString textoFecha(const QDateTime& fecha) {
    return fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

Portal::Portal(TGlobalPar& global, QString rutaLlave)
    : global_(global), secreto_(std::move(rutaLlave)) {}

Portal::~Portal() = default;

void Portal::fijarProgreso(Progreso* progreso) {
    progreso_ = progreso;
}

Progreso& Portal::progreso() {
    static ProgresoNulo nulo;
    return progreso_ ? *progreso_ : nulo;
}

ConfiguracionFel Portal::configuracion(Ajustes& ajustes) {
    const auto operacion = ajustes.operacion();
    ConfiguracionFel c = ConfiguracionFel::leer(ajustes, QString());
    c.direccionServicio = ajustes.LeerVarios(Ajuste::DireccionPortal).trimmed();
    return c;
}

ClienteHttp& Portal::cliente() {
    if (!cliente_) {
        cliente_ = std::make_unique<ClienteHttp>(configuracion(global_.ajustes()));
    } else {
        cliente_->configurar(configuracion(global_.ajustes()));
    }
    return *cliente_;
}

bool DireccionPortalSegura(const ConfiguracionFel& configuracion) {
    const QUrl url(configuracion.direccionServicio);
    return url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

std::optional<CajeroPortal> LeerCajeroPortal(db::Conexion& conexion, SecretoPortal& secreto,
                                             const QString& cajeroid) {
    if (cajeroid.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const auto f = conexion.primera(
        QStringLiteral("SELECT EMPRESAPORTAL, USERPORTAL, PASSPORTAL, CODSUCPORTAL, TOKENPORTAL, "
                       "BANCOPORTAL, CENTROPORTAL FROM CAJERO WHERE CAJEROID = ?"),
        {cajeroid.toLongLong()});
    if (!f) {
        return std::nullopt;
    }
    CajeroPortal c;
    c.empresa = f->texto(0);
    c.usuario = f->texto(1);
    c.clave = secreto.descifrar(f->texto(2));
    c.sucursal = f->texto(3);
    c.token = secreto.descifrar(f->texto(4));
    c.banco = f->texto(5);
    c.centro = f->texto(6);
    return c;
}

void CalentarPortal(db::Conexion& conexion, const QString& rutaLlave, int segundos) {
    try {
        Ajustes ajustes(conexion);
        ConfiguracionFel conf = Portal::configuracion(ajustes);
        conf.segundosEspera = std::min(conf.segundosEspera, segundos);
        if (!DireccionPortalSegura(conf)) {
            return;
        }
        SecretoPortal secreto(rutaLlave);
        const CajeroPortal c =
            LeerCajeroPortal(conexion, secreto, QStringLiteral("1")).value_or(CajeroPortal{});
        ClienteHttp cliente(conf);
        cliente.put(QStringLiteral("/api/Ventas/ActualizarCufe") +
                    ConsultaActualizaPortal(c, QStringLiteral("0"), {}));
        cliente.post(QString(), {});
    } catch (...) {
        // the warm-up never stops the start-up
        bitacora::excepcion(QStringLiteral("Calentamiento del portal"),
                            bitacora::Nivel::Informacion);
    }
}

std::optional<CajeroPortal> Portal::cajeroActual() {
    return LeerCajeroPortal(global_.conexion(), secreto_, global_.sesion().CajeroActual);
}

bool Portal::cajeroConPortal() {
    const auto c = cajeroActual();
    return c && !c->empresa.trimmed().isEmpty();
}

RespuestaHttp Portal::CreaPortal(const QString& ruta) {
    if (!DireccionPortalSegura(configuracion(global_.ajustes()))) {
        return {};
    }
    // Without a signed-in cashier the request carries empty credentials.
    const CajeroPortal c = cajeroActual().value_or(CajeroPortal{});
    return cliente().post(ruta + ConsultaPortal(ruta, c), CuerpoPeticion);
}

RespuestaHttp Portal::ActualizaPortal(const QString& ruta, const QString& kardexId,
                                      const QString& cufe) {
    if (!DireccionPortalSegura(configuracion(global_.ajustes()))) {
        return {};
    }
    const CajeroPortal c = cajeroActual().value_or(CajeroPortal{});
    return cliente().put(ruta + ConsultaActualizaPortal(c, kardexId, cufe));
}

QString Portal::jsonTercero(const QString& cedula) {
    auto& p = progreso();
    p.mostrar(QStringLiteral("Creando Tercero"), kUnMomento, 2);
    const auto f = global_.conexion().primera(
        QStringLiteral("SELECT T.CEDULA, T.NOMBRE, T.JURIDICA, T.EMAIL, T.CODCIUDAD, C.NOMBRE "
                       "FROM TERCEROS T LEFT JOIN CIUDANE C ON C.CODIGO = T.CODCIUDAD "
                       "WHERE T.CEDULA = ?"),
        {cedula});
    if (!f) {
        p.ocultar();
        global_.avisos().advertencia(QStringLiteral("Tercero no Encontrado!!!"));
        return {};
    }
    const TerceroPortal t{f->texto(0), f->texto(1), f->texto(2),
                          f->texto(3), f->texto(4), f->texto(5)};
    CuerpoPeticion = QJsonDocument(DocumentoTercero(t)).toJson(QJsonDocument::Compact);
    p.avanzar();
    const RespuestaHttp r = CreaPortal(QStringLiteral("api/Tercero/Crear"));
    p.avanzar();
    if (!r.conectado) {
        p.ocultar();
        global_.avisos().error(kSinPortal);
        return {};
    }
    const QString respuesta = QString::fromUtf8(r.cuerpo);
    const RespuestaTercero leida = LeerRespuestaTercero(respuesta);
    if (leida.registrado()) {
        global_.conexion().ejecutar(
            QStringLiteral("UPDATE TERCEROS SET STATUS = 'OK' WHERE CEDULA = ?"), {cedula});
    } else {
        global_.conexion().ejecutar(
            QStringLiteral("UPDATE TERCEROS SET STATUS = ?, RESULTS = ? WHERE CEDULA = ?"),
            {leida.status.left(20), leida.errores.left(2000), cedula});
    }
    p.ocultar();
    return respuesta;
}

QString Portal::jsonVentas(qlonglong hmovid) {
    auto& p = progreso();
    p.mostrar(QStringLiteral("Creando Factura de Venta"), kUnMomento, 2);
    const CajeroPortal c = cajeroActual().value_or(CajeroPortal{});
    const auto f = global_.conexion().primera(
        QStringLiteral("SELECT H.CODPREFIJO, H.CONS, H.TIPO, H.FECHAFIN, H.FECHAPAGO, H.HORAS, "
                       "H.SUBTOTALART, H.VRTARIFA, H.TOTAL, H.RECARGO, H.TOTADICIONAL, H.DESCU, "
                       "H.PORCIVA, H.CUFE, V.PLACA, TER.CEDULA FROM HISTOMOV H "
                       "JOIN VEHICULO V ON H.VEHID = V.VEHID "
                       "JOIN TERCEROS TER ON V.TERID = TER.TERID WHERE H.HMOVID = ?"),
        {hmovid});
    VentaPortal v;
    if (f) {
        const auto n = [&](const char* col) { return f->numero(QLatin1String(col)); };
        // An amount column to the cent: a stored binary remainder is never sent.
        const auto monto = [&](const char* col) { return Dinero::desdeDouble(n(col)); };
        const bool mensual = f->texto(QStringLiteral("TIPO")) == QLatin1String("S");
        v.codprefijo = f->texto(QStringLiteral("CODPREFIJO"));
        v.numero = f->texto(QStringLiteral("CONS"));
        const QVariant pago = f->valor(QStringLiteral("FECHAPAGO"));
        v.fecha = textoFecha(pago.isNull() ? f->fecha(QStringLiteral("FECHAFIN"))
                                           : f->fecha(QStringLiteral("FECHAPAGO")));
        v.cedula = f->texto(QStringLiteral("CEDULA"));
        v.placa = f->texto(QStringLiteral("PLACA"));
        v.cufe = f->texto(QStringLiteral("CUFE"));
        const double porcIva = n("PORCIVA");
        // The lines of the graphic invoice: parking, surcharge, additional service; only
        // the parking line carries the discount.
        if (mensual) {
            v.lineas.push_back({QStringLiteral("ES001"), QStringLiteral("SERVICIO ESTACIONADERO"),
                                1, monto("DESCU"), porcIva, monto("TOTAL")});
        } else {
            if (n("SUBTOTALART") > 0 && n("HORAS") > 0) {
                v.lineas.push_back({QStringLiteral("ES001"),
                                    QStringLiteral("SERVICIO ESTACIONADERO"), n("HORAS"),
                                    monto("DESCU"), porcIva, monto("VRTARIFA")});
            }
            if (n("RECARGO") > 0) {
                v.lineas.push_back({QStringLiteral("ES003"), QStringLiteral("RECARGO"), 1, Dinero(),
                                    porcIva, monto("RECARGO")});
            }
            if (n("TOTADICIONAL") > 0) {
                v.lineas.push_back({QStringLiteral("ES002"), QStringLiteral("SERVICIO ADICIONAL"),
                                    1, Dinero(), porcIva, monto("TOTADICIONAL")});
            }
        }
    }
    if (v.lineas.empty()) {
        p.ocultar();
        return {}; // no invoice of value: nothing to record
    }
    p.avanzar();
    CuerpoPeticion =
        QJsonDocument(DocumentoVenta(v, c.banco, c.centro)).toJson(QJsonDocument::Compact);
    const RespuestaHttp r = CreaPortal(QStringLiteral("api/Ventas/Crear"));
    if (!r.conectado) {
        p.ocultar();
        global_.avisos().error(kSinPortal);
        return {};
    }
    const QString respuesta = QString::fromUtf8(r.cuerpo);
    const RespuestaVenta leida = LeerRespuestaVenta(respuesta);
    if (leida.aceptada && !leida.pedido.isEmpty()) {
        ActualizaPortal(QStringLiteral("/api/Ventas/ActualizarCufe"), leida.pedido, v.cufe);
    }
    global_.conexion().ejecutar(
        QStringLiteral("UPDATE HISTOMOV SET STATUS = ?, RESULTS = ? WHERE HMOVID = ?"),
        {leida.estadoGuardado().left(20), leida.resultados.left(2000), hmovid});
    p.avanzar();
    p.ocultar();
    return respuesta;
}

} // namespace est
