#include "cli/Comandos.h"

#include "cash/Estadisticas.h"
#include "cash/FacturasMensuales.h"
#include "cash/ResumenVentas.h"
#include "cash/VentasPorTipo.h"
#include "core/comun/Lib.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace est::cli {

std::map<QString, DescripcionComando>& reportes() {
    static std::map<QString, DescripcionComando> r;
    return r;
}

namespace {

QString programa() {
    return QCoreApplication::applicationDirPath();
}

// Refuses what is left of the arguments; otherwise connects and loads the working values.
TGlobalPar* conectar(Contexto& c, const QStringList& sobrantes, int* codigo) {
    if (!sobrantes.isEmpty()) {
        c.avisos().error(QStringLiteral("Argumento no reconocido: ") +
                         sobrantes.join(QLatin1Char(' ')));
        *codigo = 2;
        return nullptr;
    }
    TGlobalPar* g = c.global();
    if (!g) {
        *codigo = 1;
        return nullptr;
    }
    g->CargarValoresTrabajo();
    return g;
}

// What the receipt reports share: the text route in the working folder (as the cash commands
// do), the report composed and printed, then the PDF through its template when asked for.
template <typename Reporte, typename Imprimir>
int reciboConPdf(Contexto& c, QStringList& args, Imprimir imprimir) {
    const auto pdf = tomarOpcion(args, QStringLiteral("--pdf"));
    int codigo = 0;
    TGlobalPar* g = conectar(c, args, &codigo);
    if (!g) {
        return codigo;
    }
    Puertos puertos(g->ajustes());
    ImpresionTexto texto(*g, puertos, QDir::currentPath());
    Reporte reporte(*g, texto, nullptr, programa());
    if (imprimir(reporte) != ResultadoReporte::Impreso) {
        return 1;
    }
    if (pdf && !reporte.ruta().exportarPdf(*pdf)) {
        c.avisos().error(QStringLiteral("No se pudo escribir el PDF ") + *pdf);
        return 1;
    }
    return 0;
}

std::pair<QString, QString> rangoDias(Contexto& c, QStringList& args) {
    const QString hoy = lib::FechaCorta(c.reloj().hoy());
    return {tomarOpcion(args, QStringLiteral("--desde")).value_or(hoy),
            tomarOpcion(args, QStringLiteral("--hasta")).value_or(hoy)};
}

// reporte ventas-tipo [--desde d] [--hasta d] [--control-fiscal] [--detalle] [--pdf RUTA]
int ventasTipo(Contexto& c, QStringList args) {
    const auto [desde, hasta] = rangoDias(c, args);
    const bool control = tomarBandera(args, QStringLiteral("--control-fiscal"));
    const bool detalle = tomarBandera(args, QStringLiteral("--detalle"));
    return reciboConPdf<VentasPorTipo>(c, args, [&](VentasPorTipo& r) {
        r.controlFiscal = control;
        r.detallar = control && detalle;
        return r.imprimir(desde, hasta);
    });
}

// reporte resumen-ventas [--desde d] [--hasta d] [--pdf RUTA]
int resumenVentas(Contexto& c, QStringList args) {
    const auto [desde, hasta] = rangoDias(c, args);
    return reciboConPdf<ResumenVentas>(c, args,
                                       [&](ResumenVentas& r) { return r.imprimir(desde, hasta); });
}

// reporte facturas-mensuales [--placa-desde P] [--placa-hasta P] [--pdf RUTA]
int facturasMensuales(Contexto& c, QStringList args) {
    const QString desde = tomarOpcion(args, QStringLiteral("--placa-desde")).value_or(QString());
    const QString hasta =
        tomarOpcion(args, QStringLiteral("--placa-hasta")).value_or(QStringLiteral("ZZ"));
    return reciboConPdf<FacturasMensualesPendientes>(
        c, args, [&](FacturasMensualesPendientes& r) { return r.imprimir(desde, hasta); });
}

// "dd/mm/aaaa" or "dd/mm/aaaa HH:MM": the date and the time (or `hora` when absent).
std::pair<QString, QString> fechaHora(const QString& texto, const QString& hora) {
    const QStringList partes = texto.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {partes.value(0), partes.size() > 1 ? partes.at(1) : hora};
}

// reporte estadisticas [--desde "d [HH:MM]"] [--hasta "d [HH:MM]"] [--cajero C] [--titulo T]
//   [--solo-dentro] [--pdf RUTA]: the rows of the datasets as JSON lines.
int estadisticas(Contexto& c, QStringList args) {
    const QDate hoy = c.reloj().hoy();
    EstadisticasMovimiento::Campo campo{};
    FiltroEstadisticas f;
    std::tie(f.fechaInicial, f.horaInicial) =
        fechaHora(tomarOpcion(args, QStringLiteral("--desde"))
                      .value_or(lib::FechaCorta(lib::PrimerDiaMes(hoy.month(), hoy.year()))),
                  QStringLiteral("00:00"));
    std::tie(f.fechaFinal, f.horaFinal) =
        fechaHora(tomarOpcion(args, QStringLiteral("--hasta"))
                      .value_or(lib::FechaCorta(lib::UltimoDiaMes(hoy.month(), hoy.year()))),
                  QStringLiteral("23:59"));
    f.cajero = tomarOpcion(args, QStringLiteral("--cajero")).value_or(QString());
    const auto titulo = tomarOpcion(args, QStringLiteral("--titulo"));
    f.soloDentro = tomarBandera(args, QStringLiteral("--solo-dentro"));
    const auto pdf = tomarOpcion(args, QStringLiteral("--pdf"));
    int codigo = 0;
    TGlobalPar* g = conectar(c, args, &codigo);
    if (!g) {
        return codigo;
    }
    EstadisticasMovimiento e(*g, nullptr, programa());
    f.titulo = titulo.value_or(e.tituloGuardado());
    if (e.mostrar(f, &campo) != ResultadoReporte::Impreso) {
        return 1;
    }
    for (const auto& [nombre, datos] : {std::pair{QStringLiteral("Data"), &e.data},
                                        std::pair{QStringLiteral("Data2"), &e.data2}}) {
        for (int i = 0; i < datos->filas(); ++i) {
            QJsonObject o{{QStringLiteral("conjunto"), nombre}};
            for (const QString& campoDatos : datos->campos()) {
                o.insert(campoDatos.toLower(),
                         QJsonValue::fromVariant(datos->valor(i, campoDatos)));
            }
            c.salida() << QJsonDocument(o).toJson(QJsonDocument::Compact) << Qt::endl;
        }
    }
    if (pdf && !e.exportarPdf(*pdf)) {
        c.avisos().error(QStringLiteral("No se pudo escribir el PDF ") + *pdf);
        return 1;
    }
    return 0;
}

int reporte(Contexto& c, QStringList args) {
    const QString nombre = args.isEmpty() ? QString() : args.takeFirst();
    const auto it = reportes().find(nombre);
    if (it == reportes().end()) {
        QString ayuda = QStringLiteral("Uso: estacionadero-cli reporte INFORME");
        for (const auto& [n, d] : reportes()) {
            ayuda += QStringLiteral("\n  reporte ") + n + QLatin1Char(' ') + d.uso;
        }
        c.avisos().error(ayuda);
        return 2;
    }
    return it->second.ejecutar(c, args);
}

} // namespace

void registrarReporte(const QString& nombre, const QString& uso, Comando comando) {
    reportes()[nombre] = {uso, std::move(comando)};
    if (!comandos().contains(QStringLiteral("reporte"))) {
        registrar(QStringLiteral("reporte"), QStringLiteral("INFORME [opciones]"), reporte);
    }
}

void registrarComandosReporte() {
    const QString rango = QStringLiteral("[--desde dd/mm/aaaa] [--hasta dd/mm/aaaa] ");
    registrarReporte(QStringLiteral("ventas-tipo"),
                     rango + QStringLiteral("[--control-fiscal [--detalle]] [--pdf RUTA]"),
                     ventasTipo);
    registrarReporte(QStringLiteral("resumen-ventas"), rango + QStringLiteral("[--pdf RUTA]"),
                     resumenVentas);
    registrarReporte(QStringLiteral("facturas-mensuales"),
                     QStringLiteral("[--placa-desde PLACA] [--placa-hasta PLACA] [--pdf RUTA]"),
                     facturasMensuales);
    registrarReporte(QStringLiteral("estadisticas"),
                     QStringLiteral("[--desde \"dd/mm/aaaa [HH:MM]\"] [--hasta \"dd/mm/aaaa "
                                    "[HH:MM]\"] [--cajero CODIGO] [--titulo TEXTO] "
                                    "[--solo-dentro] [--pdf RUTA]"),
                     estadisticas);
}

} // namespace est::cli
