#include "cash/Estadisticas.h"

#include "cash/OcupacionPorHora.h"

#include "core/comun/Avisos.h"
#include "core/comun/Dinero.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "report/Informe.h"
#include "report/LectorPlantilla.h"
#include "report/Pintor.h"
#include "report/SalidaInforme.h"

#include <QHash>
#include <cmath>
#include <map>
#include <tuple>

namespace est {

namespace {

// HH:MM as the number HHMM; -1 when it is not a time of day.
int comoNumero(const QTime& t) {
    return t.isValid() ? t.hour() * 100 + t.minute() : -1;
}

int horaComoNumero(const QString& hora) {
    return comoNumero(QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm")));
}

// Dates and times of the lot are wall-clock readings: they are compared as such, in UTC, which
// also spares a look-up of the local zone per stay (that cost more than reading the stay).
QDateTime momento(const QDate& fecha, const QTime& hora) {
    return QDateTime(fecha, hora, Qt::UTC);
}

QDateTime momento(const QDate& fecha, const QString& hora) {
    return momento(fecha, QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm")));
}

// The times of a range repeat (at most 1,440 distinct ones): each text is parsed once.
class LectorHoras {
public:
    QTime leer(const QString& hora) {
        auto it = horas_.constFind(hora);
        if (it == horas_.cend()) {
            it = horas_.insert(hora, QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm")));
        }
        return *it;
    }

private:
    QHash<QString, QTime> horas_;
};

// A date field of the mask is empty when only its blanks and separators are left.
bool vacia(const QString& fecha) {
    QString s = fecha;
    return s.remove(QLatin1Char('/')).trimmed().isEmpty();
}

const QStringList kCamposEstadia{QStringLiteral("tipo"),     QStringLiteral("hora"),
                                 QStringLiteral("hora2"),    QStringLiteral("tarifa"),
                                 QStringLiteral("cantidad"), QStringLiteral("valor")};

} // namespace

int centesimasEstadia(const QDate& fechaIni, const QString& horaIni, const QDate& fechaFin,
                      const QString& horaFin) {
    const qint64 dias = fechaIni.daysTo(fechaFin);
    return static_cast<int>(2400 * dias) + horaComoNumero(horaFin) - horaComoNumero(horaIni);
}

int cuartosEstadia(int centesimas) {
    return centesimas / 25;
}

int horasAnulada(const QDateTime& entrada, const QDateTime& salida) {
    const double horas = static_cast<double>(entrada.secsTo(salida)) / 3600.0;
    return horas < 0.5 ? 0 : static_cast<int>(std::round(horas + 0.5));
}

EstadisticasMovimiento::EstadisticasMovimiento(TGlobalPar& global, report::SalidaInforme* salida,
                                               QString carpetaPrograma)
    : global_(global), salida_(salida), carpetaPrograma_(std::move(carpetaPrograma)) {}

QString EstadisticasMovimiento::tituloGuardado() const {
    return global_.ajustes().LeerVarios(Ajuste::TituloEstadisticas);
}

bool EstadisticasMovimiento::preparar(const FiltroEstadisticas& f, Campo* campoInvalido) {
    auto& avisos = global_.avisos();
    const auto rechazar = [&](const QString& mensaje, Campo campo) {
        avisos.error(mensaje);
        if (campoInvalido) {
            *campoInvalido = campo;
        }
        return false;
    };
    if (vacia(f.fechaInicial)) {
        return rechazar(QStringLiteral("Debe Digitar la Fecha Inicial"), FechaInicial);
    }
    if (vacia(f.fechaFinal)) {
        return rechazar(QStringLiteral("Debe Digitar la Fecha Final"), FechaFinal);
    }
    const QDate d1 = lib::LeerFechaCorta(f.fechaInicial.trimmed());
    const QDate d2 = lib::LeerFechaCorta(f.fechaFinal.trimmed());
    if (!d1.isValid() || !d2.isValid()) {
        return rechazar(QStringLiteral("Fecha NO válida"),
                        d1.isValid() ? FechaFinal : FechaInicial);
    }
    if (horaComoNumero(f.horaInicial) < 0 || horaComoNumero(f.horaFinal) < 0) {
        return rechazar(QStringLiteral("Hora NO válida"),
                        horaComoNumero(f.horaInicial) < 0 ? HoraInicial : HoraFinal);
    }
    filtro_ = f;
    global_.ajustes().GrabarVarios(Ajuste::TituloEstadisticas, f.titulo);
    const QDateTime desde = momento(d1, f.horaInicial);
    const QDateTime hasta = momento(d2, f.horaFinal);
    const QString cajero = f.cajero.trimmed().toUpper();
    porTipo.clear();
    porHora.clear();
    porOcupacion.clear();
    data3 = report::ConjuntoDatos(
        {QStringLiteral("hora"), QStringLiteral("promedio"), QStringLiteral("maximo")});
    if (f.soloDentro) {
        leerDentro(desde, hasta, cajero);
    } else {
        leerEstadias(desde, hasta, cajero);
        leerOcupacionPorHora(desde, hasta);
    }
    return true;
}

void EstadisticasMovimiento::leerEstadias(const QDateTime& desde, const QDateTime& hasta,
                                          const QString& cajero) {
    // (type, rate, quarters) -> count; the map keeps them ordered by type, then length. The
    // stays that charged something also add up what they charged, exactly, invoice by invoice.
    using Clave = std::tuple<QString, double, int>;
    struct Cobradas {
        int cantidad = 0;
        Dinero valor;
    };
    std::map<Clave, Cobradas> validas;
    std::map<Clave, int> anuladas;
    std::map<QString, int> tipos;
    std::vector<int> horas(24, 0);
    QString sql = QStringLiteral(
        "SELECT H.FECHAINI, H.HORAINI, H.FECHAFIN, H.HORAFIN, H.TOTAL, T.DESCRIP, T.TARIFCUARTA "
        "FROM HISTOMOV H JOIN VEHICULO V ON V.VEHID = H.VEHID "
        "JOIN TIPOVEHI T ON T.TIPVEHID = V.TIPVEHID "
        "LEFT JOIN CAJERO C ON C.CAJEROID = CASE WHEN H.CAJEROID <> 0 THEN H.CAJEROID "
        "ELSE H.CAJEROSID END "
        "WHERE H.FECHAFIN >= ? AND H.FECHAFIN < ? AND H.FECHAINI >= ? "
        "AND (H.TIPO <> 'S' OR H.TIPO IS NULL)");
    db::Parametros parametros{desde.date(), hasta.date().addDays(1), desde.date()};
    if (!cajero.isEmpty()) {
        sql += QStringLiteral(" AND C.CODIGO = ?");
        parametros.push_back(cajero);
    }
    LectorHoras lector;
    global_.conexion().recorrer(sql, parametros, [&](const db::Fila& f) {
        const QDate fi = f.fecha(QStringLiteral("FECHAINI")).date();
        const QDate ff = f.fecha(QStringLiteral("FECHAFIN")).date();
        const QTime hi = lector.leer(f.texto(QStringLiteral("HORAINI")));
        const QTime hf = lector.leer(f.texto(QStringLiteral("HORAFIN")));
        const QDateTime entrada = momento(fi, hi);
        const QDateTime salida = momento(ff, hf);
        if (entrada < desde || salida > hasta) {
            return true; // the same day, but outside the hours asked for
        }
        const QString tipo = f.texto(QStringLiteral("DESCRIP"));
        const double tarifa = f.numero(QStringLiteral("TARIFCUARTA"));
        // A daily invoice's TOTAL is what it charged, after its discount.
        const Dinero cobrado = Dinero::desdeDouble(f.numero(QStringLiteral("TOTAL")));
        if (cobrado > Dinero()) {
            const int centesimas =
                static_cast<int>(2400 * fi.daysTo(ff)) + comoNumero(hf) - comoNumero(hi);
            Cobradas& c = validas[{tipo, tarifa, cuartosEstadia(centesimas)}];
            ++c.cantidad;
            c.valor += cobrado;
        } else {
            ++anuladas[{tipo, tarifa, horasAnulada(entrada, salida) * 4}];
        }
        ++tipos[tipo];
        if (entrada.isValid()) {
            ++horas[static_cast<std::size_t>(entrada.time().hour())];
        }
        return true;
    });
    data = report::ConjuntoDatos(kCamposEstadia);
    for (const auto& [clave, cobradas] : validas) {
        const auto& [tipo, tarifa, cuartos] = clave;
        data.agregar({tipo, cuartos, static_cast<double>(cuartos), tarifa, cobradas.cantidad,
                      cobradas.valor.aDouble()});
    }
    data2 = report::ConjuntoDatos(kCamposEstadia);
    for (const auto& [clave, cantidad] : anuladas) {
        const auto& [tipo, tarifa, cuartos] = clave;
        data2.agregar({tipo, cuartos == 0 ? QVariant(QStringLiteral("0-0.5")) : QVariant(cuartos),
                       static_cast<double>(cuartos), tarifa, cantidad,
                       cantidad * tarifa * cuartos});
    }
    for (const auto& [tipo, n] : tipos) {
        porTipo.push_back({tipo, static_cast<double>(n)});
    }
    for (int h = 0; h < 24; ++h) {
        porHora.push_back({QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')),
                           static_cast<double>(horas[static_cast<std::size_t>(h)])});
    }
}

void EstadisticasMovimiento::leerDentro(const QDateTime& desde, const QDateTime& hasta,
                                        const QString& cajero) {
    QString sql = QStringLiteral(
        "SELECT V.PLACA, V.MODELO, V.COLOR, V.LINEA, M.FECHAINI, M.HORAINI, T.DESCRIP AS TIPO "
        "FROM MOVIMIENTO M JOIN VEHICULO V ON V.VEHID = M.VEHID "
        "JOIN TIPOVEHI T ON T.TIPVEHID = V.TIPVEHID "
        "LEFT JOIN CAJERO C ON C.CAJEROID = M.CAJEROID "
        "WHERE M.FECHAINI >= ? AND M.FECHAINI < ?");
    db::Parametros parametros{desde.date(), hasta.date().addDays(1)};
    if (!cajero.isEmpty()) {
        sql += QStringLiteral(" AND C.CODIGO = ?");
        parametros.push_back(cajero);
    }
    sql += QStringLiteral(" ORDER BY T.DESCRIP, M.FECHAINI, M.HORAINI, V.PLACA");
    data = report::ConjuntoDatos({QStringLiteral("PLACA"), QStringLiteral("MODELO"),
                                  QStringLiteral("COLOR"), QStringLiteral("LINEA"),
                                  QStringLiteral("FECHAINI"), QStringLiteral("HORAINI"),
                                  QStringLiteral("TIPO")});
    data2 = report::ConjuntoDatos(kCamposEstadia);
    std::map<QString, int> tipos;
    std::vector<int> horas(24, 0);
    global_.conexion().recorrer(sql, parametros, [&](const db::Fila& f) {
        const QDateTime entrada =
            momento(f.fecha(QStringLiteral("FECHAINI")).date(), f.texto(QStringLiteral("HORAINI")));
        if (entrada < desde || entrada > hasta) {
            return true;
        }
        std::vector<QVariant> fila;
        for (int i = 0; i < f.columnas(); ++i) {
            fila.push_back(f.valor(i));
        }
        data.agregar(std::move(fila));
        ++tipos[f.texto(QStringLiteral("TIPO"))];
        if (entrada.isValid()) {
            ++horas[static_cast<std::size_t>(entrada.time().hour())];
        }
        return true;
    });
    for (const auto& [tipo, n] : tipos) {
        porTipo.push_back({tipo, static_cast<double>(n)});
    }
    for (int h = 0; h < 24; ++h) {
        porHora.push_back({QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')),
                           static_cast<double>(horas[static_cast<std::size_t>(h)])});
    }
}

void EstadisticasMovimiento::leerOcupacionPorHora(const QDateTime& desde, const QDateTime& hasta) {
    // Every vehicle counts here, whoever's cashier: the lot's spaces are shared.
    const auto horas = ocupacionPorHora(
        leerIntervalos(global_.conexion(), desde, hasta, global_.reloj().ahora()), desde, hasta);
    for (const auto& h : horas) {
        const QString hora = QStringLiteral("%1").arg(h.hora, 2, 10, QLatin1Char('0'));
        data3.agregar({hora, h.promedio, h.maximo});
        porOcupacion.push_back({hora, h.promedio});
    }
}

QVariant EstadisticasMovimiento::variable(const QString& nombre) const {
    const QString n = nombre.toLower();
    if (n == QLatin1String("vfecha")) {
        return QStringLiteral("Del ") + filtro_.fechaInicial.trimmed() + QStringLiteral(" al ") +
               filtro_.fechaFinal.trimmed();
    }
    if (n == QLatin1String("vhora")) {
        return QStringLiteral("De ") + filtro_.horaInicial.trimmed() + QStringLiteral(" a ") +
               filtro_.horaFinal.trimmed();
    }
    if (n == QLatin1String("vtitulo")) {
        return filtro_.titulo;
    }
    if (n == QLatin1String("viva")) {
        const QString p = global_.ajustes().LeerVarios(Ajuste::PorcentajeIva);
        return p.isEmpty() ? 1.0 : 1 + lib::LeerNumero(p) / 100;
    }
    if (n == QLatin1String("vgraftipo")) {
        return report::graficoBarras(filtro_.soloDentro
                                         ? QStringLiteral("Vehículos dentro por tipo")
                                         : QStringLiteral("Estadías por tipo de vehículo"),
                                     porTipo);
    }
    if (n == QLatin1String("vgrafocupacion")) {
        return report::graficoBarras(QStringLiteral("Vehículos dentro por hora del día (promedio)"),
                                     porOcupacion);
    }
    if (n == QLatin1String("vgrafhora")) {
        return report::graficoBarras(filtro_.soloDentro
                                         ? QStringLiteral("Vehículos dentro por hora de entrada")
                                         : QStringLiteral("Estadías por hora de entrada"),
                                     porHora);
    }
    return {};
}

bool EstadisticasMovimiento::cargar(report::Informe& informe) {
    const QString archivo = filtro_.soloDentro ? kPlantillaDentro : kPlantilla;
    const QString ruta = report::ubicarPlantilla(carpetaPrograma_, archivo);
    if (ruta.isEmpty()) {
        global_.avisos().advertencia(QStringLiteral("No se encuentra el archivo ") + archivo);
        return false;
    }
    try {
        informe.cargarArchivo(ruta);
    } catch (const report::ErrorPlantilla& e) {
        global_.avisos().error(e.texto());
        return false;
    }
    informe.datos(QStringLiteral("Data"), data);
    informe.datos(QStringLiteral("Data2"), data2);
    informe.datos(QStringLiteral("Data3"), data3);
    informe.variables([this](const QString& n) { return variable(n); });
    informe.momento(global_.reloj().ahora());
    return true;
}

ResultadoReporte EstadisticasMovimiento::mostrar(const FiltroEstadisticas& filtro,
                                                 Campo* campoInvalido) {
    const auto operacion = global_.ajustes().operacion(); // the settings of the report, read once
    if (!preparar(filtro, campoInvalido)) {
        return ResultadoReporte::DatosInvalidos;
    }
    report::Informe informe;
    if (!cargar(informe)) {
        return ResultadoReporte::SinPlantilla;
    }
    global_.auditoria().Auditar(QString(), QStringLiteral("Imprimir Estadisticas de Ventas"));
    if (salida_) {
        salida_->vistaPrevia(informe.preparar());
    }
    return ResultadoReporte::Impreso;
}

bool EstadisticasMovimiento::exportarPdf(const QString& ruta) {
    const auto operacion = global_.ajustes().operacion();
    report::Informe informe;
    return cargar(informe) && report::exportarPdf(informe.preparar(), ruta);
}

} // namespace est
