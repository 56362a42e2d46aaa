// The unattended sending of pending electronic invoices and the uploads to the business portal.
#include "cli/Comandos.h"
#include "cli/FirmaComando.h"

#include "core/arranque/Arranque.h"
#include "core/comun/Lib.h"
#include "einvoice/EnvioPendientes.h"
#include "einvoice/Portal.h"
#include "einvoice/TGlobalFEL.h"
#include "einvoice/TercerosPortal.h"
#include "parking/SalidaCups.h"

#include <QCoreApplication>

namespace est::cli {

namespace {

// Passes every message on and remembers the last one, for the invoice's line.
class AvisosConMemoria final : public Avisos {
public:
    explicit AvisosConMemoria(Avisos& base) : base_(base) {}
    void error(const QString& t) override { base_.error(ultimo = t); }
    void advertencia(const QString& t) override { base_.advertencia(ultimo = t); }
    void informacion(const QString& t) override { base_.informacion(ultimo = t); }
    bool confirmar(const QString& t, const QString& titulo, Respuesta r) override {
        return base_.confirmar(t, titulo, r);
    }
    std::optional<QString> pedirTexto(const QString& titulo, const QString& etiqueta,
                                      bool oculto) override {
        return base_.pedirTexto(titulo, etiqueta, oculto);
    }
    QString ultimo;

private:
    Avisos& base_;
};

// "--desde"/"--hasta" as dd/mm/aaaa; false (usage) when one is given and is not a date.
bool leerFecha(QStringList& args, const QString& opcion, std::optional<QDate>* fecha) {
    const auto texto = tomarOpcion(args, opcion);
    if (!texto) {
        return true;
    }
    *fecha = lib::LeerFechaCorta(*texto);
    return (*fecha)->isValid();
}

// The module of the command; reports go nowhere.
struct Modulo {
    Modulo(TGlobalPar& g, const QString& carpetaTrabajo)
        : salida(g), fel(g, salida, QCoreApplication::applicationDirPath(), carpetaTrabajo) {}
    SalidaCups salida;
    TGlobalFEL fel;
};

// enviar-pendientes [--desde dd/mm/aaaa] [--hasta dd/mm/aaaa]: one line per invoice,
// "FACTURA<TAB>RESULTADO<TAB>MENSAJE"; 1 when any stays pending.
int enviarPendientes(Contexto& c, QStringList args) {
    std::optional<QDate> desde, hasta;
    if (!leerFecha(args, QStringLiteral("--desde"), &desde) ||
        !leerFecha(args, QStringLiteral("--hasta"), &hasta) || !args.isEmpty()) {
        return uso(c, QStringLiteral("enviar-pendientes"));
    }
    AvisosConMemoria avisos(c.avisos());
    auto conexion = ConectarBase(c.instalacion(), avisos);
    if (!conexion) {
        return 1;
    }
    TGlobalPar g(std::move(conexion), avisos, c.reloj());
    if (!g.ajustes().get(Ajuste::ManejaFel)) {
        avisos.informacion(QStringLiteral("La Empresa no Maneja Facturación Electrónica"));
        return 0;
    }
    if (g.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed().isEmpty()) {
        avisos.informacion(QStringLiteral("Debe Parametrizar Prefijo en Configuración, Generales"));
        return 1;
    }
    Modulo m(g, c.instalacion().carpeta());
    bool pendientes = false;
    EnviarPendientes(
        g, m.fel, desde, hasta, [&avisos] { return avisos.ultimo; },
        [&](const EnvioPendiente& e) {
            pendientes = pendientes || e.quedaPendiente();
            QString mensaje = e.mensaje;
            mensaje.replace(QLatin1Char('\r'), QLatin1Char(' '));
            mensaje.replace(QLatin1Char('\n'), QLatin1Char(' '));
            c.salida() << e.factura << '\t' << TextoResultado(e.resultado) << '\t' << mensaje
                       << Qt::endl;
        });
    return pendientes ? 1 : 0;
}

// What the portal commands share: the cashier signed in, with a portal company, and the
// module in `m`. 0 when ready, else the exit code (2 without --cajero).
int conCajeroDePortal(Contexto& c, QStringList& args, std::optional<Modulo>& m) {
    const FirmaPedida firma = tomarFirma(args);
    if (!firma.cajero) {
        return 2;
    }
    TGlobalPar* g = c.global();
    if (!g || !firmarComando(c, *g, firma)) {
        return 1;
    }
    m.emplace(*g, c.instalacion().carpeta());
    if (!m->fel.portal().cajeroConPortal()) {
        c.avisos().advertencia(QStringLiteral("Debe parametrizar datos de Portal en el cajero"));
        return 1;
    }
    return 0;
}

// The customer's line: "CEDULA<TAB>STATUS<TAB>RESULTS"; true when the portal holds it.
bool lineaTercero(Contexto& c, TGlobalPar& g, const QString& cedula) {
    const auto f = g.conexion().primera(
        QStringLiteral("SELECT STATUS, RESULTS FROM TERCEROS WHERE CEDULA = ?"), {cedula});
    const QString status = f ? f->texto(0) : QString();
    c.salida() << cedula << '\t' << status << '\t' << (f ? f->texto(1) : QString()) << Qt::endl;
    return status == QLatin1String("OK");
}

// subir-tercero CEDULA --cajero CODIGO [--clave CLAVE]
int subirTercero(Contexto& c, QStringList args) {
    std::optional<Modulo> m;
    const int codigo = conCajeroDePortal(c, args, m);
    if (codigo != 0 || args.size() != 1) {
        return codigo == 1 ? 1 : uso(c, QStringLiteral("subir-tercero"));
    }
    TGlobalPar& g = *c.global();
    m->fel.jsonTercero(args.first());
    return lineaTercero(c, g, args.first()) ? 0 : 1;
}

// subir-terceros [--desde CEDULA] [--hasta CEDULA] --cajero CODIGO [--clave CLAVE]
int subirTerceros(Contexto& c, QStringList args) {
    const QString desde = tomarOpcion(args, QStringLiteral("--desde")).value_or(QString());
    const QString hasta =
        tomarOpcion(args, QStringLiteral("--hasta")).value_or(QStringLiteral("ZZ"));
    std::optional<Modulo> m;
    const int codigo = conCajeroDePortal(c, args, m);
    if (codigo != 0 || !args.isEmpty()) {
        return codigo == 1 ? 1 : uso(c, QStringLiteral("subir-terceros"));
    }
    TGlobalPar& g = *c.global();
    bool todos = true;
    const bool hecho = SubirTercerosPortal(g, m->fel.portal(), desde, hasta,
                                           [&](const QString& cedula, const QString&) {
                                               todos = lineaTercero(c, g, cedula) && todos;
                                           });
    return hecho && todos ? 0 : 1;
}

// subir-venta HMOVID --cajero CODIGO [--clave CLAVE]: "FACTURA<TAB>STATUS<TAB>RESULTS".
int subirVenta(Contexto& c, QStringList args) {
    std::optional<Modulo> m;
    const int codigo = conCajeroDePortal(c, args, m);
    bool ok = false;
    const qlonglong id = args.value(0).toLongLong(&ok);
    if (codigo != 0 || args.size() != 1 || !ok) {
        return codigo == 1 ? 1 : uso(c, QStringLiteral("subir-venta"));
    }
    TGlobalPar& g = *c.global();
    m->fel.jsonVentas(id);
    const auto f = g.conexion().primera(
        QStringLiteral("SELECT CODPREFIJO, CONS, STATUS, RESULTS FROM HISTOMOV WHERE HMOVID = ?"),
        {id});
    if (!f) {
        c.avisos().error(QStringLiteral("NO Existe Factura ") + args.first());
        return 1;
    }
    c.salida() << f->texto(0) << '-' << f->texto(1) << '\t' << f->texto(2) << '\t' << f->texto(3)
               << Qt::endl;
    return f->texto(2) == QLatin1String("OK") ? 0 : 1;
}

} // namespace

void registrarComandosPortal() {
    registrar(QStringLiteral("enviar-pendientes"),
              QStringLiteral("[--desde dd/mm/aaaa] [--hasta dd/mm/aaaa]"), enviarPendientes);
    registrar(QStringLiteral("subir-tercero"), QStringLiteral("CEDULA ") + kUsoFirma, subirTercero);
    registrar(QStringLiteral("subir-terceros"),
              QStringLiteral("[--desde CEDULA] [--hasta CEDULA] ") + kUsoFirma, subirTerceros);
    registrar(QStringLiteral("subir-venta"), QStringLiteral("HMOVID ") + kUsoFirma, subirVenta);
}

} // namespace est::cli
