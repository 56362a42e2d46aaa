#include "einvoice/PendientesFel.h"

#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImportesFactura.h"
#include "report/ConjuntoDatos.h"

namespace est {

namespace {

const QString kPendiente = QStringLiteral("(H.CUFE IS NULL OR H.CUFE = '')");
// What is ever sent: no "00" invoice (a stay billed at 0), no annulled one (its amounts are 0),
// a daily invoice with a positive stay amount and a monthly one with a positive total.
const QString kSeEnvia = QStringLiteral(
    "H.CODPREFIJO <> '00' AND ((H.TIPO = 'S' AND H.TOTAL > 0) OR (COALESCE(H.TIPO, '') <> 'S' AND "
    "(H.SUBTOTALART * H.HORAS + COALESCE(H.SUBTOTALADI, 0) + COALESCE(H.SUBTOTALREC, 0)) + "
    "(COALESCE(H.IVAART, 0) * H.HORAS + COALESCE(H.IVAADI, 0) + COALESCE(H.IVAREC, 0)) - "
    "COALESCE(H.DESCU, 0) > 0))");
const QString kPorEnviar = kPendiente + QStringLiteral(" AND ") + kSeEnvia;
// The invoice's own date: the exit of a daily invoice, the payment of a monthly one (its
// FECHAFIN is the end of the instalment paid, which may lie months ahead).
const QString kFechaFactura = QStringLiteral(
    "CASE WHEN H.TIPO = 'S' THEN COALESCE(H.FECHAPAGO, H.FECHAFIN) ELSE H.FECHAFIN END");

// The date may carry a time of day: the last day is taken whole.
void entreFechas(QString& sql, db::Parametros& p, const std::optional<QDate>& desde,
                 const std::optional<QDate>& hasta) {
    if (desde) {
        sql += QStringLiteral(" AND ") + kFechaFactura + QStringLiteral(" >= ?");
        p.append(QDateTime(*desde, QTime(0, 0)));
    }
    if (hasta) {
        sql += QStringLiteral(" AND ") + kFechaFactura + QStringLiteral(" < ?");
        p.append(QDateTime(hasta->addDays(1), QTime(0, 0)));
    }
}

std::vector<qlonglong> ids(TGlobalPar& global, const QString& sql, const db::Parametros& p) {
    std::vector<qlonglong> r;
    global.conexion().recorrer(sql, p, [&r](const db::Fila& f) {
        r.push_back(f.valor(0).toLongLong());
        return true;
    });
    return r;
}

QString seriePendiente(TGlobalPar& global, db::Parametros& p) {
    p.append(global.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed());
    return QStringLiteral("SELECT DISTINCT H.HMOVID FROM HISTOMOV H WHERE ") + kPorEnviar +
           QStringLiteral(" AND H.CODPREFIJO = ?");
}

} // namespace

CondicionRango RangoTexto(const QString& columna, const QString& inicial, const QString& final) {
    if (inicial == final) {
        return {QStringLiteral(" AND ") + columna + QStringLiteral(" = ?"), {inicial}};
    }
    if (inicial.isEmpty() && final == QLatin1String("ZZ")) {
        return {};
    }
    return {QStringLiteral(" AND ") + columna + QStringLiteral(" BETWEEN ? AND ?"),
            {inicial, final}};
}

std::vector<qlonglong> FacturasPorEnviar(TGlobalPar& global, const QDate& desde, const QDate& hasta,
                                         const QString& numeroInicial, const QString& numeroFinal) {
    db::Parametros p;
    QString sql = seriePendiente(global, p);
    entreFechas(sql, p, desde, hasta);
    const CondicionRango numero = RangoTexto(QStringLiteral("H.CONS"), numeroInicial, numeroFinal);
    sql += numero.sql + QStringLiteral(" ORDER BY H.HMOVID");
    return ids(global, sql, p + numero.parametros);
}

std::vector<qlonglong> PendientesDelPrefijo(TGlobalPar& global, std::optional<QDate> desde,
                                            std::optional<QDate> hasta) {
    db::Parametros p;
    QString sql = seriePendiente(global, p);
    entreFechas(sql, p, desde, hasta);
    return ids(global, sql + QStringLiteral(" ORDER BY H.HMOVID"), p);
}

report::ConjuntoDatos DatosFelPendiente(TGlobalPar& global, const RangoReporteFel& r) {
    db::Parametros p;
    QString sql =
        QStringLiteral("SELECT CAST('PR' AS VARCHAR(2)) AS codcomp, ") + kFechaFactura +
        QStringLiteral(
            " AS fecha, "
            "H.CODPREFIJO || ' ' || H.CONS AS factura, TER.CEDULA AS nit, TER.NOMBRE AS nombre, "
            "H.MENSAJEFE AS mensajefe, ") +
        sqlMontosFactura() +
        QStringLiteral(
            " FROM HISTOMOV H "
            "JOIN VEHICULO V ON H.VEHID = V.VEHID JOIN TERCEROS TER ON V.TERID = TER.TERID WHERE ");
    sql += kPorEnviar;
    entreFechas(sql, p, r.desde, r.hasta);
    const CondicionRango prefijo =
        RangoTexto(QStringLiteral("H.CODPREFIJO"), r.prefijoInicial, r.prefijoFinal);
    const CondicionRango numero =
        RangoTexto(QStringLiteral("H.CONS"), r.numeroInicial, r.numeroFinal);
    sql += prefijo.sql + numero.sql + QStringLiteral(" ORDER BY 3");
    report::ConjuntoDatos datos({QStringLiteral("codcomp"), QStringLiteral("fecha"),
                                 QStringLiteral("factura"), QStringLiteral("nit"),
                                 QStringLiteral("nombre"), QStringLiteral("total"),
                                 QStringLiteral("mensajefe")});
    // The total is what the invoice charges (a monthly invoice stores TOTAL before its
    // discount), so the report's sums are what the pending invoices will declare.
    global.conexion().recorrer(
        sql, p + prefijo.parametros + numero.parametros, [&](const db::Fila& f) {
            datos.agregar({f.valor(0), f.valor(1), f.valor(2), f.valor(3), f.valor(4),
                           montosFactura(f, 6).neto().aDouble(), f.valor(5)});
            return true;
        });
    return datos;
}

PendientesAntiguas BuscarPendientesAntiguas(TGlobalPar& global) {
    bool ok = false;
    double horas = global.ajustes().LeerVarios(Ajuste::HorasPendienteFel).trimmed().toDouble(&ok);
    if (!ok || horas <= 0) {
        horas = 24;
    }
    // The invoice's date, and its time in HORAFIN ("hh:mm").
    const QDateTime limite = global.reloj().ahora().addSecs(qint64(-horas * 3600));
    PendientesAntiguas r;
    global.conexion().recorrer(
        QStringLiteral("SELECT ") + kFechaFactura +
            QStringLiteral(", H.HORAFIN FROM HISTOMOV H WHERE ") + kPorEnviar +
            QStringLiteral(" AND ") + kFechaFactura + QStringLiteral(" < ? ORDER BY 1"),
        {QDateTime(limite.date().addDays(1), QTime(0, 0))}, [&](const db::Fila& f) {
            const QDate dia = f.valor(0).toDateTime().date();
            const QTime hora = QTime::fromString(f.texto(1).left(5), QStringLiteral("hh:mm"));
            if (QDateTime(dia, hora.isValid() ? hora : QTime(0, 0)) <= limite) {
                if (r.cuantas++ == 0) {
                    r.masAntigua = dia;
                }
            }
            return true;
        });
    return r;
}

bool AvisarPendientesAntiguas(TGlobalPar& global) {
    if (!global.ajustes().get(Ajuste::ManejaFel)) {
        return false;
    }
    const PendientesAntiguas p = BuscarPendientesAntiguas(global);
    if (p.cuantas == 0) {
        return false;
    }
    global.avisos().advertencia(
        QStringLiteral("Hay %1 Facturas Electrónicas Pendientes por Enviar desde el %2.\r\n"
                       "Por Favor Enviarlas desde Herramientas, Enviar Facturación Electrónica!!!")
            .arg(p.cuantas)
            .arg(lib::FechaCorta(p.masAntigua)));
    return true;
}

} // namespace est
