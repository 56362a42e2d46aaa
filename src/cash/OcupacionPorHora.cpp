#include "cash/OcupacionPorHora.h"

#include "core/db/Conexion.h"

#include <algorithm>

namespace est {

namespace {

QDateTime inicioDeHora(const QDateTime& m) {
    return QDateTime(m.date(), QTime(m.time().hour(), 0), Qt::UTC);
}

QDateTime enUtc(const QDate& fecha, const QString& hora) {
    return QDateTime(fecha, QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm")), Qt::UTC);
}

} // namespace

std::vector<OcupacionHora> ocupacionPorHora(const std::vector<IntervaloEstadia>& estadias,
                                            const QDateTime& desde, const QDateTime& hasta) {
    std::vector<OcupacionHora> horas(24);
    for (int h = 0; h < 24; ++h) {
        horas[static_cast<std::size_t>(h)].hora = h;
    }
    const QDateTime primera = inicioDeHora(QDateTime(desde.date(), desde.time(), Qt::UTC));
    const QDateTime limite = QDateTime(hasta.date(), hasta.time(), Qt::UTC);
    if (!primera.isValid() || !limite.isValid() || limite < primera) {
        return horas;
    }
    // Minutes of stays per slot, slot i starting i hours after the first.
    const qint64 franjas = primera.secsTo(inicioDeHora(limite)) / 3600 + 1;
    std::vector<qint64> segundos(static_cast<std::size_t>(franjas), 0);
    for (const auto& e : estadias) {
        const QDateTime entrada(e.entrada.date(), e.entrada.time(), Qt::UTC);
        const QDateTime salida(e.salida.date(), e.salida.time(), Qt::UTC);
        if (!entrada.isValid() || !salida.isValid() || salida <= entrada) {
            continue;
        }
        const qint64 desdeSeg = std::max<qint64>(0, primera.secsTo(entrada));
        const qint64 hastaSeg = std::min<qint64>(franjas * 3600, primera.secsTo(salida));
        for (qint64 s = desdeSeg; s < hastaSeg;) {
            const qint64 franja = s / 3600;
            const qint64 fin = std::min(hastaSeg, (franja + 1) * 3600);
            segundos[static_cast<std::size_t>(franja)] += fin - s;
            s = fin;
        }
    }
    for (qint64 i = 0; i < franjas; ++i) {
        auto& h = horas[static_cast<std::size_t>(primera.addSecs(i * 3600).time().hour())];
        const double vehiculos = static_cast<double>(segundos[static_cast<std::size_t>(i)]) / 3600;
        h.promedio += vehiculos; // a sum until divided below
        h.maximo = std::max(h.maximo, vehiculos);
        ++h.franjas;
    }
    for (auto& h : horas) {
        if (h.franjas > 0) {
            h.promedio /= h.franjas;
        }
    }
    return horas;
}

std::vector<IntervaloEstadia> leerIntervalos(db::Conexion& c, const QDateTime& desde,
                                             const QDateTime& hasta, const QDateTime& ahora) {
    std::vector<IntervaloEstadia> r;
    c.recorrer(QStringLiteral("SELECT FECHAINI, HORAINI, FECHAFIN, HORAFIN FROM HISTOMOV "
                              "WHERE FECHAFIN >= ? AND FECHAINI <= ? "
                              "AND (TIPO <> 'S' OR TIPO IS NULL)"),
               {desde.date(), hasta.date()}, [&](const db::Fila& f) {
                   QDateTime entrada = enUtc(f.valor(0).toDate(), f.texto(1));
                   const QDateTime salida = enUtc(f.valor(2).toDate(), f.texto(3));
                   if (entrada > salida && entrada.date() == salida.date()) {
                       entrada = entrada.addDays(-1);
                   }
                   r.push_back({entrada, salida});
                   return true;
               });
    const QDateTime fin(ahora.date(), ahora.time(), Qt::UTC);
    c.recorrer(QStringLiteral("SELECT FECHAINI, HORAINI FROM MOVIMIENTO WHERE FECHAINI <= ? "
                              "AND FACSERADI <> ''"),
               {hasta.date()}, [&](const db::Fila& f) {
                   r.push_back({enUtc(f.valor(0).toDate(), f.texto(1)), fin});
                   return true;
               });
    return r;
}

} // namespace est
