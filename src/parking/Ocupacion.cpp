#include "parking/Ocupacion.h"

#include "core/db/Conexion.h"
#include "parking/EntradaRechazada.h"

#include <QJsonObject>

namespace est {

namespace {

// A stay is inside while its row of MOVIMIENTO has FACSERADI (as the plate lookup decides).
// The count is driven from the stays inside: the type of VEHICULO is compared as an
// expression ("+ 0") so that the engine does not walk the type's index over every vehicle.
const QString kContarTipo =
    QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO M JOIN VEHICULO V ON V.VEHID = M.VEHID "
                   "WHERE V.TIPVEHID + 0 = ? AND M.FACSERADI <> ''");

const QString kBloquear =
    QStringLiteral("SELECT TIPVEHID FROM CUPOTIPO WHERE TIPVEHID = ? WITH LOCK");

void bloquearTipo(db::Transaccion& t, db::Conexion& c, qlonglong tipvehid) {
    if (t.primera(kBloquear, {tipvehid})) {
        return;
    }
    try {
        c.ejecutar(QStringLiteral("INSERT INTO CUPOTIPO (TIPVEHID) VALUES (?)"), {tipvehid});
    } catch (const db::ErrorBD& e) {
        if (!e.esLlaveDuplicada()) {
            throw;
        }
        // another terminal created it at the same moment
    }
    t.primera(kBloquear, {tipvehid});
}

QString nombre(const OcupacionTipo& o) {
    return o.descripcion.trimmed().isEmpty() ? o.codigo : o.descripcion.trimmed();
}

} // namespace

std::vector<OcupacionTipo> leerOcupacion(db::Conexion& c) {
    std::vector<OcupacionTipo> tipos;
    c.recorrer(
        QStringLiteral("SELECT T.TIPVEHID, T.CODTIPO, T.DESCRIP, T.CUPOS, D.N FROM TIPOVEHI T "
                       "LEFT JOIN (SELECT V.TIPVEHID, COUNT(*) AS N FROM MOVIMIENTO M "
                       "JOIN VEHICULO V ON V.VEHID = M.VEHID WHERE M.FACSERADI <> '' "
                       "GROUP BY V.TIPVEHID) D ON D.TIPVEHID = T.TIPVEHID ORDER BY T.CODTIPO"),
        {}, [&](const db::Fila& f) {
            tipos.push_back({f.valor(0).toLongLong(), f.texto(1).trimmed(), f.texto(2).trimmed(),
                             f.valor(3).toInt(), f.valor(4).toInt()});
            return true;
        });
    return tipos;
}

std::optional<OcupacionTipo> revisarCupoEntrada(db::Transaccion& t, db::Conexion& c,
                                                qlonglong vehid, bool rechazaLleno) {
    const auto tipo =
        t.primera(QStringLiteral("SELECT T.TIPVEHID, T.CODTIPO, T.DESCRIP, T.CUPOS FROM VEHICULO V "
                                 "JOIN TIPOVEHI T ON T.TIPVEHID = V.TIPVEHID WHERE V.VEHID = ?"),
                  {vehid});
    if (!tipo || tipo->valor(3).toInt() <= 0) {
        return std::nullopt;
    }
    OcupacionTipo o{tipo->valor(0).toLongLong(), tipo->texto(1).trimmed(), tipo->texto(2).trimmed(),
                    tipo->valor(3).toInt(), 0};
    if (rechazaLleno) {
        bloquearTipo(t, c, o.tipvehid);
    }
    o.ocupados = static_cast<int>(t.primera(kContarTipo, {o.tipvehid})->valor(0).toLongLong());
    if (rechazaLleno && o.lleno()) {
        throw EntradaRechazada(textoCupoRechazado(o));
    }
    return o;
}

QString textoCupoRechazado(const OcupacionTipo& o) {
    return QStringLiteral("No hay cupo para %1: %2 vehículos dentro de %3 cupos.")
        .arg(nombre(o))
        .arg(o.ocupados)
        .arg(o.cupos);
}

QString textoCupoExcedido(const OcupacionTipo& o) {
    return QStringLiteral("Cupo lleno para %1: %2 vehículos dentro de %3 cupos.")
        .arg(nombre(o))
        .arg(o.ocupados)
        .arg(o.cupos);
}

QString tablaOcupacion(const std::vector<OcupacionTipo>& tipos) {
    QString texto = QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(QStringLiteral("CODIGO"), -6)
                        .arg(QStringLiteral("DESCRIPCION"), -20)
                        .arg(QStringLiteral("CUPOS"), 6)
                        .arg(QStringLiteral("DENTRO"), 6)
                        .arg(QStringLiteral("LIBRES"), 6);
    for (const auto& o : tipos) {
        const QString guion = QStringLiteral("-");
        texto += QStringLiteral("%1 %2 %3 %4 %5\n")
                     .arg(o.codigo, -6)
                     .arg(o.descripcion.left(20), -20)
                     .arg(o.conCupos() ? QString::number(o.cupos) : guion, 6)
                     .arg(o.ocupados, 6)
                     .arg(o.conCupos() ? QString::number(o.libres()) : guion, 6);
    }
    return texto;
}

QJsonArray jsonOcupacion(const std::vector<OcupacionTipo>& tipos) {
    QJsonArray lista;
    for (const auto& o : tipos) {
        lista.append(QJsonObject{
            {QStringLiteral("codigo"), o.codigo},
            {QStringLiteral("descripcion"), o.descripcion},
            {QStringLiteral("cupos"), o.conCupos() ? QJsonValue(o.cupos) : QJsonValue()},
            {QStringLiteral("dentro"), o.ocupados},
            {QStringLiteral("libres"), o.conCupos() ? QJsonValue(o.libres()) : QJsonValue()},
        });
    }
    return lista;
}

} // namespace est
