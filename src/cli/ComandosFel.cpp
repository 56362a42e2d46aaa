#include "Comandos.h"

#include "CodigoQR.h"
#include "SalidaInforme.h"
#include "TGlobalFEL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace est::cli {

namespace {

// What every electronic-invoice command needs: the database, the module, and the invoice id.
struct Fel {
    Fel(TGlobalPar& g, const QString& carpetaTrabajo)
        : modulo(g, salida, QCoreApplication::applicationDirPath(), carpetaTrabajo) {}
    report::SalidaImpresora salida;
    TGlobalFEL modulo;
};

std::optional<qlonglong> idFactura(Contexto& c, const QStringList& args, const QString& nombre,
                                   qsizetype cuantos) {
    bool ok = false;
    const qlonglong id = args.value(0).toLongLong(&ok);
    if (args.size() != cuantos || !ok) {
        c.avisos().error(QStringLiteral("Uso: estacionadero-cli ") + nombre + QLatin1Char(' ') +
                         comandos()[nombre].uso);
        return std::nullopt;
    }
    return id;
}

// documento-fel HMOVID [--fecha-envio TEXTO]: the document without calling the service.
int documentoFel(Contexto& c, QStringList args) {
    const QString fecha = tomarOpcion(args, QStringLiteral("--fecha-envio")).value_or(QString());
    const auto id = idFactura(c, args, QStringLiteral("documento-fel"), 1);
    TGlobalPar* g = id ? c.global() : nullptr;
    if (!g) {
        return id ? 1 : 2;
    }
    Fel fel(*g, c.instalacion().carpeta());
    const auto documento = fel.modulo.DocumentoFel(*id, fecha);
    if (!documento) {
        return 1;
    }
    c.salida() << QString::fromUtf8(QJsonDocument(*documento).toJson(QJsonDocument::Compact))
               << Qt::endl;
    return 0;
}

// enviar-fel HMOVID: sends the invoice and prints the outcome text.
int enviarFel(Contexto& c, QStringList args) {
    const auto id = idFactura(c, args, QStringLiteral("enviar-fel"), 1);
    TGlobalPar* g = id ? c.global() : nullptr;
    if (!g) {
        return id ? 1 : 2;
    }
    Fel fel(*g, c.instalacion().carpeta());
    const bool enviada = fel.modulo.GenerarJsonFEL(*id);
    c.salida() << fel.modulo.ultimoResultado() << Qt::endl;
    return enviada ? 0 : 1;
}

// qr HMOVID: the QR text exactly, with its CR LF line ends.
int qr(Contexto& c, QStringList args) {
    const auto id = idFactura(c, args, QStringLiteral("qr"), 1);
    TGlobalPar* g = id ? c.global() : nullptr;
    if (!g) {
        return id ? 1 : 2;
    }
    Fel fel(*g, c.instalacion().carpeta());
    const TextoQR texto = GenerarTextoQR(*g, *id, fel.modulo.configuracion().catalogoDian);
    if (texto.numfac.isEmpty()) {
        c.avisos().error(QStringLiteral("NO Existe Factura ") + args.first());
        return 1;
    }
    c.salida() << texto.texto;
    return 0;
}

// pdf HMOVID RUTA: the graphic invoice as PDF.
int pdf(Contexto& c, QStringList args) {
    const auto id = idFactura(c, args, QStringLiteral("pdf"), 2);
    TGlobalPar* g = id ? c.global() : nullptr;
    if (!g) {
        return id ? 1 : 2;
    }
    Fel fel(*g, c.instalacion().carpeta());
    const auto fila = g->conexion().primera(
        QStringLiteral("SELECT CODPREFIJO, CONS FROM HISTOMOV WHERE HMOVID = ?"), {*id});
    if (!fila) {
        c.avisos().error(QStringLiteral("NO Existe Factura ") + args.first());
        return 1;
    }
    const ConfiguracionFel conf = fel.modulo.configuracion();
    g->sesion().RutaTemporal = conf.carpeta;
    QDir().mkpath(conf.carpeta);
    if (!fel.modulo.Imp_facturaVisual(QString::number(*id), false, true)) {
        return 1;
    }
    const QString hecho = conf.carpeta + QStringLiteral("FACTURA-") + fila->texto(0) +
                          fila->texto(1) + QStringLiteral(".PDF");
    QFile::remove(args.at(1));
    if (!QFile::rename(hecho, args.at(1)) && !QFile::copy(hecho, args.at(1))) {
        c.avisos().error(QStringLiteral("No se pudo escribir ") + args.at(1));
        return 1;
    }
    QFile::remove(hecho);
    return 0;
}

} // namespace

void registrarComandosFel() {
    registrar(QStringLiteral("documento-fel"), QStringLiteral("HMOVID [--fecha-envio TEXTO]"),
              documentoFel);
    registrar(QStringLiteral("enviar-fel"), QStringLiteral("HMOVID"), enviarFel);
    registrar(QStringLiteral("qr"), QStringLiteral("HMOVID"), qr);
    registrar(QStringLiteral("pdf"), QStringLiteral("HMOVID RUTA"), pdf);
}

} // namespace est::cli
