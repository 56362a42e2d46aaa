#include "cli/Comandos.h"
#include "cli/FirmaComando.h"

#include "core/acceso/Usuarios.h"
#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/Cambio.h"
#include "parking/EntradaRechazada.h"
#include "parking/EnvioElectronico.h"
#include "parking/Facturacion.h"
#include "parking/ImpresionFacturacion.h"
#include "parking/Placas.h"
#include "parking/SalidaCups.h"
#include "parking/SalidaRechazada.h"
#include "parking/Tarifa.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace est::cli {

QString claveDe(QStringList& args, const QString& opcion, const char* variable) {
    return tomarOpcion(args, opcion).value_or(qEnvironmentVariable(variable));
}

// The cashier signs in through the sign-in rules of the cashier dialog (the same checks and
// messages; a clear password left by an older installation is replaced by its hash).
bool firmarCajero(Contexto&, TGlobalPar& g, const QString& codigo, const QString& clave) {
    return Acceso(g).Cajero(codigo.trimmed(), clave).aceptado;
}

// The administrator's password as the annulment asks it; the cashier stays signed in.
bool administradorConfirma(Contexto&, TGlobalPar& g, const QString& clave) {
    const QString cajero = g.sesion().CajeroActual;
    const bool ok = Acceso(g).Administrador(clave).aceptado;
    g.sesion().CajeroActual = cajero;
    return ok;
}

QJsonValue valorJson(const QVariant& v) {
    if (!v.isValid()) {
        return QJsonValue::Null;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
        return QJsonValue(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime f = v.toDateTime();
        return f.time() == QTime(0, 0) ? f.toString(QStringLiteral("dd/MM/yyyy"))
                                       : f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

bool cobrar(Contexto& c, TGlobalPar& g, Cambio& cambio, const std::optional<QString>& descuento,
            const std::optional<QString>& recibido, bool anular, const QString& claveAdmin) {
    cambio.mostrar();
    if (descuento) {
        cambio.textoDescuento = *descuento;
        if (!cambio.salirDescuento()) {
            return false;
        }
    }
    if (recibido) {
        cambio.textoRecibido = *recibido;
    }
    if (anular) {
        // The annulment asks for the administrator's password; the cashier stays signed in.
        if (!administradorConfirma(c, g, claveAdmin)) {
            return false;
        }
        cambio.anulacionConfirmada();
    }
    return cambio.aceptar();
}

QJsonObject filaJson(const db::Fila& fila) {
    QJsonObject json;
    for (int i = 0; i < fila.columnas(); ++i) {
        json.insert(fila.nombres().at(i), valorJson(fila.valor(i)));
    }
    return json;
}

namespace {

// What both commands need first: the cashier signed in, the operating-day checks of daily
// billing passed, an invoice prefix configured and the vehicle of the plate.
struct Preparacion {
    TGlobalPar* global = nullptr;
    // The settings are read once for the whole command (sign-in, working values, checks, the
    // operation and its receipt): one read of VARIOS instead of one per value, each a few round
    // trips to a remote server.
    std::unique_ptr<Ajustes::Operacion> ajustes;
    ResultadoPlaca placa;
};

// `codigo` receives the exit status of a refusal: 2 for bad usage, else 1.
std::optional<Preparacion> preparar(Contexto& c, QStringList& args, const QString& nombre,
                                    int& codigo) {
    const FirmaPedida firma = tomarFirma(args);
    codigo = 1;
    if (!firma.cajero || args.size() != 1 || args.first().startsWith(QStringLiteral("--"))) {
        codigo = uso(c, nombre);
        return std::nullopt;
    }
    Preparacion p;
    p.global = c.global();
    if (!p.global) {
        return std::nullopt;
    }
    p.ajustes = std::make_unique<Ajustes::Operacion>(p.global->ajustes());
    if (!firmarComando(c, *p.global, firma)) {
        return std::nullopt;
    }
    p.global->CargarValoresTrabajo();
    if (!p.global->VerificarDiaOperativo()) {
        return std::nullopt;
    }
    if (p.global->ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed().isEmpty()) {
        c.avisos().informacion(
            QStringLiteral("Debe Parametrizar Prefijo en Configuración, Generales"));
        return std::nullopt;
    }
    const QString placa = args.first().trimmed().toUpper();
    p.placa = Facturacion(*p.global).BuscarPlaca(placa);
    if (!p.placa.estadia) {
        // Not inside: perhaps the near twin of a plate that is (the operator is asked).
        if (const auto parecida = RevisionPlacas(*p.global).parecidaElegida(placa)) {
            p.placa = Facturacion(*p.global).BuscarPlaca(*parecida);
        }
    }
    if (!p.placa.vehiculo) {
        c.avisos().error(QStringLiteral("Este Vehículo no existe en la Base de Datos."));
        return std::nullopt;
    }
    return p;
}

// The receipts of the command line are always the text ones, written to "Impreso.txt" in the
// working folder as the windows do, and sent to the printer port by the settings.
struct Impresion {
    explicit Impresion(TGlobalPar& g)
        : salida(g),
          impresion(g, salida, QDir::currentPath(), QCoreApplication::applicationDirPath()) {
        impresion.fijarSoloTexto(true);
    }
    SalidaCups salida;
    ImpresionFacturacion impresion;
};

bool preguntarImprimir(Contexto& c, TGlobalPar& g, const AjusteTexto& solicita) {
    return g.ajustes().LeerVarios(solicita) != QLatin1String("0") ||
           c.avisos().confirmar(QStringLiteral("Desea Imprimir ?"));
}

// entrada PLACA --cajero CODIGO [--adicional] [--clave-entrada | --clave CLAVE]
int entrada(Contexto& c, QStringList args) {
    const bool adicional = tomarBandera(args, QStringLiteral("--adicional"));
    int codigo = 1;
    auto p = preparar(c, args, QStringLiteral("entrada"), codigo);
    if (!p) {
        return codigo;
    }
    if (p->placa.estadia) {
        c.avisos().error(QStringLiteral("El Vehículo ya se encuentra en el Estacionadero"));
        return 1;
    }
    auto& g = *p->global;
    const auto operacion = g.ajustes().operacion(); // the entry reads its settings once
    if (!RevisionPlacas(g).aceptaForma(p->placa.vehiculo->placa)) {
        return 1;
    }
    QString verifi;
    try {
        verifi = Facturacion(g).RegistrarEntrada(p->placa.vehiculo->vehid, adicional);
    } catch (const EntradaRechazada& e) {
        c.avisos().error(e.texto());
        return 1;
    }
    // The entry ticket as the window prints it: written to "Impreso.txt" and sent to the port
    // unless the setting asks first and the answer is No.
    bool impreso = true;
    if (preguntarImprimir(c, g, Ajuste::SolicitaImpresionEntrada)) {
        Impresion impresion(g);
        impreso = impresion.impresion.imprimirTique(verifi, {});
    }
    c.salida() << verifi << Qt::endl;
    if (!impreso) {
        // the entry is stored; the operator and the log learn that its ticket is not out
        c.avisos().error(QStringLiteral("La entrada quedó registrada (tique ") + verifi +
                         QStringLiteral(") pero el tique no se pudo imprimir."));
        return 1;
    }
    return 0;
}

// salida PLACA --cajero CODIGO [--descuento N] [--recibido N] [--anular] [--estadia-larga]
//     [--clave-admin CLAVE] [--clave-entrada | --clave CLAVE]
int salida(Contexto& c, QStringList args) {
    const auto descuento = tomarOpcion(args, QStringLiteral("--descuento"));
    const auto recibido = tomarOpcion(args, QStringLiteral("--recibido"));
    const bool anular = tomarBandera(args, QStringLiteral("--anular"));
    const bool estadiaLarga = tomarBandera(args, QStringLiteral("--estadia-larga"));
    const QString claveAdmin =
        claveDe(args, QStringLiteral("--clave-admin"), "ESTACIONADERO_CLAVE_ADMIN");
    int codigo = 1;
    auto p = preparar(c, args, QStringLiteral("salida"), codigo);
    if (!p) {
        return codigo;
    }
    if (!p->placa.estadia) {
        c.avisos().error(QStringLiteral("El Vehículo no se encuentra en el Estacionadero"));
        return 1;
    }
    auto& g = *p->global;
    const auto operacion = g.ajustes().operacion(); // the exit reads its settings once
    Facturacion facturacion(g);
    DatosEstadia paraTarifa;
    DatosFactura datos;
    datos.estadia = facturacion.PrepararSalida(*p->placa.vehiculo, *p->placa.estadia, &paraTarifa);
    // A stay longer than GMAXDIASESTADIA is billed only when an administrator authorises it.
    if (estadiaLarga) {
        if (!administradorConfirma(c, g, claveAdmin)) {
            return 1;
        }
        paraTarifa.estadiaLargaAutorizada = true;
    }
    const auto tarifa = Tarifa(g.conexion(), g.ajustes(), c.avisos()).CalcularTarifa(paraTarifa);
    if (!tarifa.calculada) {
        return 1;
    }
    datos.cifras = tarifa.cifras;
    datos.liquidacion = tarifa.liquidacion;

    Cambio cambio(c.avisos());
    const auto& t = tarifa.cifras;
    cambio.llenar(t.subtotal, t.servicioAdicional, t.iva, tarifa.liquidacion.VlrTotal,
                  tarifa.liquidacion.VlrTotal);
    if (!cobrar(c, g, cambio, descuento, recibido, anular, claveAdmin)) {
        return 1;
    }
    Impresion impresion(g);
    impresion.impresion.AbrirCajon();
    cambio.volcar(datos.liquidacion);
    datos.anular = cambio.AnularFactura;
    FacturaRegistrada factura;
    try {
        factura = facturacion.Facturar(datos);
    } catch (const SalidaRechazada& e) {
        c.avisos().error(e.texto());
        return 1;
    }
    SalidaCups salidaFel(g);
    TGlobalFEL fel(g, salidaFel, QCoreApplication::applicationDirPath(), c.instalacion().carpeta());
    EnviarDespuesDeFacturar(g, fel, factura);
    // The invoice is stored whatever happens to its printing; a receipt that could not be
    // written or sent makes the command fail after showing the stored invoice.
    bool impreso = true;
    if (preguntarImprimir(c, g, Ajuste::SolicitaImpresionSalida)) {
        impreso = impresion.impresion.imprimirFactura(
            factura, ImpresionFacturacion::datosImpresos(datos, p->placa.vehiculo->placa,
                                                         paraTarifa.facseradi,
                                                         tarifa.textos.servicioAdicional));
    }

    c.salida() << QString::fromUtf8(
                      QJsonDocument(filaJson(factura.fila)).toJson(QJsonDocument::Compact))
               << Qt::endl;
    return impreso ? 0 : 1;
}

} // namespace

void registrarComandosFacturacion() {
    registrar(QStringLiteral("entrada"),
              QStringLiteral("PLACA ") + kUsoFirma + QStringLiteral(" [--adicional]"), entrada);
    registrar(QStringLiteral("salida"),
              QStringLiteral("PLACA ") + kUsoFirma +
                  QStringLiteral(" [--descuento N] [--recibido N] [--anular] [--estadia-larga] "
                                 "[--clave-admin CLAVE]"),
              salida);
    registrarComandosTurno();
}

} // namespace est::cli
