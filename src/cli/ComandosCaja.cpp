#include "cli/Comandos.h"

#include "cash/ArqueoCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ReimpresionCierre.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include <QCoreApplication>
#include <QDir>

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
            if (ventana.cerrarDiaPendiente() != CierreCaja::Resultado::Cerrado) {
                return 1;
            }
            c.salida() << ventana.fechaPendiente << Qt::endl;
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

// arqueo CODIGO: the cash count of a cashier on the operating day.
int arqueo(Contexto& c, QStringList args) {
    return imprimirCon<ArqueoCaja>(c, args, QStringLiteral("arqueo"));
}

// reimprimir-cierre dd/mm/aaaa: the closing report of a date again.
int reimprimirCierre(Contexto& c, QStringList args) {
    return imprimirCon<ReimpresionCierre>(c, args, QStringLiteral("reimprimir-cierre"));
}

} // namespace

void registrarComandosCaja() {
    registrar(QStringLiteral("cierre"), QStringLiteral("[--detalle] [--solo-cero]"), cierre);
    registrar(QStringLiteral("arqueo"), QStringLiteral("CODIGO"), arqueo);
    registrar(QStringLiteral("reimprimir-cierre"), QStringLiteral("dd/mm/aaaa"), reimprimirCierre);
}

} // namespace est::cli
