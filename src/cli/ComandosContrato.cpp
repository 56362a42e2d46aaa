#include "cli/Comandos.h"
#include "cli/FirmaComando.h"

#include "cash/PagoMensualidad.h"
#include "core/acceso/SecretoPortal.h"
#include "core/comun/Lib.h"
#include "core/reglas/TDatosPar.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/Cambio.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"
#include "parking/SalidaCups.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

namespace est::cli {

namespace {

QString lineaJson(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// contrato PLACA --inicio dd/mm/aaaa --fin dd/mm/aaaa --valor N [--observa TEXTO]
int contrato(Contexto& c, QStringList args) {
    const auto inicio = tomarOpcion(args, QStringLiteral("--inicio"));
    const auto fin = tomarOpcion(args, QStringLiteral("--fin"));
    const auto valor = tomarOpcion(args, QStringLiteral("--valor"));
    const auto observa = tomarOpcion(args, QStringLiteral("--observa"));
    if (!inicio || !fin || args.size() != 1) {
        return uso(c, QStringLiteral("contrato"));
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    // The contract goes through the table rules, as the contract window saves it.
    TDatosPar datos(*g, c.instalacion().ruta(SecretoPortal::kArchivoLlave));
    Registro r = datos.TContrato.registroVacio();
    r.fijar(QStringLiteral("PLACA"), args.first().trimmed().toUpper());
    r.fijar(QStringLiteral("FECHAINI"), lib::LeerFechaCorta(*inicio));
    r.fijar(QStringLiteral("FECHAFIN"), lib::LeerFechaCorta(*fin));
    bool esNumero = false;
    const double monto = valor ? lib::LeerNumero(*valor, &esNumero) : 0;
    r.fijar(QStringLiteral("VALOR"), esNumero ? QVariant(monto) : QVariant());
    if (observa) {
        r.fijar(QStringLiteral("OBSERVA"), *observa);
    }
    g->sesion().AuditoriaActiva = true;
    if (!datos.TContrato.grabar(r, std::nullopt).grabado()) {
        return 1;
    }
    c.salida() << r.valor(QStringLiteral("NUMCONT")).toString() << Qt::endl;
    return 0;
}

// mensualidades NUMCONT
int mensualidades(Contexto& c, QStringList args) {
    if (args.size() != 1) {
        return uso(c, QStringLiteral("mensualidades"));
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    const auto filas = g->conexion().consultar(
        QStringLiteral("SELECT D.* FROM CONDET D JOIN CONTRATO C ON C.CONTRAID = D.CONTRAID "
                       "WHERE C.NUMCONT = ? ORDER BY D.CONTRAID, D.CONSEC, D.CONDETID"),
        {args.first().trimmed().toUpper()});
    for (const auto& f : filas) {
        c.salida() << lineaJson(filaJson(f)) << Qt::endl;
    }
    return 0;
}

// pagar-mensualidad PLACA NUMCONT --cajero C [--clave-entrada | --clave ...] [--descuento N]
// [--recibido N] [--anular [--clave-admin ...]]
int pagarMensualidad(Contexto& c, QStringList args) {
    const FirmaPedida firma = tomarFirma(args);
    const auto descuento = tomarOpcion(args, QStringLiteral("--descuento"));
    const auto recibido = tomarOpcion(args, QStringLiteral("--recibido"));
    const bool anular = tomarBandera(args, QStringLiteral("--anular"));
    const QString claveAdmin = tomarOpcion(args, QStringLiteral("--clave-admin"))
                                   .value_or(qEnvironmentVariable("ESTACIONADERO_CLAVE_ADMIN"));
    if (!firma.cajero || args.size() != 2) {
        return uso(c, QStringLiteral("pagar-mensualidad"));
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    // The settings read once for the whole command, as an exit's.
    const auto operacion = g->ajustes().operacion();
    // A payment writes money: its cashier signs in as for an exit.
    if (!firmarComando(c, *g, firma)) {
        return 1;
    }
    g->CargarValoresTrabajo();
    PagoMensualidad pago(*g);
    const auto cuota = pago.Preparar(*firma.cajero, args.at(0), args.at(1));
    if (!cuota) {
        return 1;
    }
    Cambio cambio(c.avisos());
    const auto& m = cuota->montos;
    cambio.llenar(m.subtotal, Dinero(), m.iva, m.total, m.total);
    if (!cobrar(c, *g, cambio, descuento, recibido, anular, claveAdmin)) {
        return 1;
    }
    // The receipt goes to "Impreso.txt" in the working folder and, by the settings, to the
    // receipt printer; the command line prints no graphic invoice.
    Puertos puertos(g->ajustes());
    ImpresionTexto recibo(*g, puertos, QDir::currentPath());
    SalidaCups salidaFel(*g);
    TGlobalFEL fel(*g, salidaFel, QCoreApplication::applicationDirPath(),
                   c.instalacion().carpeta());
    DestinoPago destino{&recibo, &fel, {}};
    const auto registrado = pago.Pagar(
        *cuota, {cambio.recibido, cambio.cambio, cambio.descuento, cambio.AnularFactura}, destino);
    if (!registrado) {
        return 1;
    }
    c.salida() << lineaJson(filaJson(registrado->fila)) << Qt::endl;
    return 0;
}

} // namespace

void registrarComandosContrato() {
    registrar(QStringLiteral("contrato"),
              QStringLiteral("PLACA --inicio dd/mm/aaaa --fin dd/mm/aaaa --valor N "
                             "[--observa TEXTO]"),
              contrato);
    registrar(QStringLiteral("mensualidades"), QStringLiteral("NUMCONT"), mensualidades);
    registrar(QStringLiteral("pagar-mensualidad"),
              QStringLiteral("PLACA NUMCONT ") + kUsoFirma +
                  QStringLiteral(" [--descuento N] [--recibido N] [--anular [--clave-admin "
                                 "CLAVE]]"),
              pagarMensualidad);
}

} // namespace est::cli
