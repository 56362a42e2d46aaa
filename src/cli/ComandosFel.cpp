#include "cli/Comandos.h"

#include "einvoice/CodigoQR.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/SalidaCups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <functional>

namespace est::cli {

namespace {

// What every electronic-invoice command needs: the database, the module, and the invoice id.
struct Fel {
    Fel(TGlobalPar& g, const QString& carpetaTrabajo)
        : salida(g), modulo(g, salida, QCoreApplication::applicationDirPath(), carpetaTrabajo) {}
    SalidaCups salida;
    TGlobalFEL modulo;
};

// Runs `accion` on the invoice named by the first argument, with the database and the
// module; 2 for bad usage, 1 when the database cannot be reached.
int conFactura(Contexto& c, const QStringList& args, const QString& nombre, qsizetype cuantos,
               const std::function<int(TGlobalPar&, TGlobalFEL&, qlonglong)>& accion) {
    bool ok = false;
    const qlonglong id = args.value(0).toLongLong(&ok);
    if (args.size() != cuantos || !ok) {
        c.avisos().error(QStringLiteral("Uso: estacionadero-cli ") + nombre + QLatin1Char(' ') +
                         comandos()[nombre].uso);
        return 2;
    }
    TGlobalPar* g = c.global();
    if (!g) {
        return 1;
    }
    Fel fel(*g, c.instalacion().carpeta());
    return accion(*g, fel.modulo, id);
}

// documento-fel HMOVID [--fecha-envio TEXTO]: the document without calling the service.
int documentoFel(Contexto& c, QStringList args) {
    const QString fecha = tomarOpcion(args, QStringLiteral("--fecha-envio")).value_or(QString());
    return conFactura(c, args, QStringLiteral("documento-fel"), 1,
                      [&](TGlobalPar&, TGlobalFEL& fel, qlonglong id) {
                          const auto documento = fel.DocumentoFel(id, fecha);
                          if (!documento) {
                              return 1;
                          }
                          c.salida()
                              << QString::fromUtf8(
                                     QJsonDocument(*documento).toJson(QJsonDocument::Compact))
                              << Qt::endl;
                          return 0;
                      });
}

// enviar-fel HMOVID: sends the invoice and prints the outcome text.
int enviarFel(Contexto& c, QStringList args) {
    return conFactura(c, args, QStringLiteral("enviar-fel"), 1,
                      [&](TGlobalPar&, TGlobalFEL& fel, qlonglong id) {
                          const bool enviada = fel.GenerarJsonFEL(id);
                          c.salida() << fel.ultimoResultado() << Qt::endl;
                          return enviada ? 0 : 1;
                      });
}

// qr HMOVID: the QR text exactly, with its CR LF line ends.
int qr(Contexto& c, QStringList args) {
    return conFactura(
        c, args, QStringLiteral("qr"), 1, [&](TGlobalPar& g, TGlobalFEL& fel, qlonglong id) {
            const TextoQR texto = GenerarTextoQR(g, id, fel.configuracion().catalogoDian);
            if (texto.numfac.isEmpty()) {
                c.avisos().error(QStringLiteral("NO Existe Factura ") + args.first());
                return 1;
            }
            c.salida() << texto.texto;
            return 0;
        });
}

// pdf HMOVID RUTA: the graphic invoice as PDF.
int pdf(Contexto& c, QStringList args) {
    return conFactura(
        c, args, QStringLiteral("pdf"), 2, [&](TGlobalPar& g, TGlobalFEL& fel, qlonglong id) {
            const auto fila = g.conexion().primera(
                QStringLiteral("SELECT CODPREFIJO, CONS FROM HISTOMOV WHERE HMOVID = ?"), {id});
            if (!fila) {
                c.avisos().error(QStringLiteral("NO Existe Factura ") + args.first());
                return 1;
            }
            const ConfiguracionFel conf = fel.configuracion();
            g.sesion().RutaTemporal = conf.carpeta;
            QDir().mkpath(conf.carpeta);
            if (!fel.Imp_facturaVisual(QString::number(id), false, true)) {
                return 1;
            }
            const QString hecho = fel.facturaVisual().rutaPdf(fila->texto(0), fila->texto(1));
            QFile::remove(args.at(1));
            if (!QFile::rename(hecho, args.at(1)) && !QFile::copy(hecho, args.at(1))) {
                c.avisos().error(QStringLiteral("No se pudo escribir ") + args.at(1));
                return 1;
            }
            QFile::remove(hecho);
            return 0;
        });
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
