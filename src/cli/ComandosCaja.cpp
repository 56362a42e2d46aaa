#include "cli/Comandos.h"

#include "cash/ArqueoCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ConteoEfectivo.h"
#include "cash/ReimpresionCierre.h"
#include "cli/FirmaComando.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace est::cli {

namespace {

// The cash reports of the command line always compose the text receipt: "Impreso.txt" in the
// working folder, sent to the printer port by the settings.
struct ImpresionCaja {
    explicit ImpresionCaja(TGlobalPar& g)
        : puertos(g.ajustes()), texto(g, puertos, QDir::currentPath()),
          programa(QCoreApplication::applicationDirPath()) {}
    Puertos puertos;
    ImpresionTexto texto;
    QString programa;
};

// Checks the usage, connects, loads the working values and runs `accion` on the window's
// rules over the text route.
template <typename Ventana, typename Accion>
int conVentana(Contexto& c, bool usoValido, const QString& nombre, Accion accion) {
    if (!usoValido) {
        return uso(c, nombre);
    }
    TGlobalPar* g = c.global();
    if (!g) {
        return 1;
    }
    g->CargarValoresTrabajo();
    ImpresionCaja impresion(*g);
    Ventana ventana(*g, impresion.texto, nullptr, impresion.programa);
    return accion(ventana);
}

// cierre [--detalle] [--solo-cero]: closes the oldest open operating day.
int cierre(Contexto& c, QStringList args) {
    const bool detalle = tomarBandera(args, QStringLiteral("--detalle"));
    const bool soloCero = tomarBandera(args, QStringLiteral("--solo-cero"));
    return conVentana<CierreCaja>(
        c, args.isEmpty(), QStringLiteral("cierre"), [&](CierreCaja& ventana) {
            ventana.buscarDiaPendiente();
            if (!ventana.hayPendiente()) {
                c.avisos().informacion(ventana.mensajePendiente());
                return 1;
            }
            ventana.conDetalle = detalle;
            ventana.soloFacturasEnCero = soloCero;
            const QString dia = ventana.fechaPendiente;
            const auto resultado = ventana.cerrarDiaPendiente();
            if (resultado != CierreCaja::Resultado::Cerrado &&
                resultado != CierreCaja::Resultado::SinImprimir) {
                return 1;
            }
            c.salida() << dia << Qt::endl;
            if (resultado == CierreCaja::Resultado::SinImprimir) {
                // The day is closed for good: the operator learns how to get its receipt.
                c.avisos().error(QStringLiteral("El cierre del ") + dia +
                                 QStringLiteral(" quedó hecho pero su recibo no se pudo "
                                                "imprimir; imprímalo con reimprimir-cierre ") +
                                 dia + QLatin1Char('.'));
                return 1;
            }
            return 0;
        });
}

// A report of one optional argument; exit 0 when it was printed.
template <typename Ventana>
int imprimirCon(Contexto& c, const QStringList& args, const QString& nombre) {
    return conVentana<Ventana>(c, args.size() <= 1, nombre, [&](Ventana& ventana) {
        return ventana.imprimir(args.value(0)) == Ventana::Resultado::Impreso ? 0 : 1;
    });
}

// The cash counted, from --contado or from the file of --contado-archivo; nullopt without
// either. `error` set (Spanish) when the count or the float cannot be read.
struct ConteoPedido {
    std::optional<ConteoEfectivo> conteo;
    Dinero base;
    QString error;
};

ConteoPedido leerConteoPedido(QStringList& args) {
    const auto base = tomarOpcion(args, QStringLiteral("--base"));
    const auto lista = tomarOpcion(args, QStringLiteral("--contado"));
    const auto archivo = tomarOpcion(args, QStringLiteral("--contado-archivo"));
    ConteoPedido pedido;
    if (lista && archivo) {
        pedido.error = QStringLiteral("Indique el efectivo contado con --contado o con "
                                      "--contado-archivo, no con ambos");
        return pedido;
    }
    if (!lista && !archivo) {
        if (base) {
            pedido.error = QStringLiteral("La base de caja va con el efectivo contado: indique "
                                          "--contado o --contado-archivo");
        }
        return pedido;
    }
    LecturaBase lecturaBase = leerBaseCaja(base.value_or(QString()));
    if (!lecturaBase.base) {
        pedido.error = lecturaBase.error;
        return pedido;
    }
    pedido.base = *lecturaBase.base;
    QString texto = lista.value_or(QString());
    if (archivo) {
        QFile f(*archivo);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            pedido.error = QStringLiteral("No se puede leer el archivo del conteo: ") + *archivo;
            return pedido;
        }
        texto = QString::fromUtf8(f.readAll());
    }
    LecturaConteo lectura = leerConteo(texto);
    pedido.conteo = std::move(lectura.conteo);
    pedido.error = std::move(lectura.error);
    return pedido;
}

// arqueo CODIGO [--base MONTO] [--contado LISTA | --contado-archivo RUTA] [clave]: the cash
// count of a cashier on the operating day; with the cash counted, stored against what was
// expected, once that cashier has signed in (a stored count is the cashier's word).
int arqueo(Contexto& c, QStringList args) {
    const ConteoPedido pedido = leerConteoPedido(args);
    FirmaPedida firma = tomarFirma(args);
    if (!pedido.error.isEmpty()) {
        c.avisos().error(pedido.error);
        return 2;
    }
    return conVentana<ArqueoCaja>(
        c, args.size() <= 1 && !firma.cajero, QStringLiteral("arqueo"), [&](ArqueoCaja& ventana) {
            if (pedido.conteo) {
                firma.cajero = args.value(0);
                if (!firmarComando(c, *c.global(), firma)) {
                    return 1;
                }
                ventana.contar(pedido.base, *pedido.conteo);
            }
            const auto resultado = ventana.imprimir(args.value(0));
            if (resultado == ArqueoCaja::Resultado::SinImprimir && pedido.conteo) {
                c.avisos().error(QStringLiteral("El conteo quedó guardado pero el recibo del "
                                                "arqueo no se pudo imprimir."));
            }
            return resultado == ArqueoCaja::Resultado::Impreso ? 0 : 1;
        });
}

// reimprimir-cierre dd/mm/aaaa: the closing report of a date again.
int reimprimirCierre(Contexto& c, QStringList args) {
    return imprimirCon<ReimpresionCierre>(c, args, QStringLiteral("reimprimir-cierre"));
}

} // namespace

void registrarComandosCaja() {
    registrar(QStringLiteral("cierre"), QStringLiteral("[--detalle] [--solo-cero]"), cierre);
    registrar(QStringLiteral("arqueo"),
              QStringLiteral("CODIGO [--base MONTO] [--contado 50000x3,500x12,... | "
                             "--contado-archivo RUTA] [--clave-entrada | --clave CLAVE]"),
              arqueo);
    registrar(QStringLiteral("reimprimir-cierre"), QStringLiteral("dd/mm/aaaa"), reimprimirCierre);
}

} // namespace est::cli
