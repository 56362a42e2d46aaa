#pragma once

#include "core/db/Conexion.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace est {

class TGlobalPar;
namespace report {
class ConjuntoDatos;
}

// A condition on a text column from an initial and a final text typed by the operator:
// equal texts select that value; an empty initial text with "ZZ" as final selects
// everything; otherwise the column lies between the two, both included, compared as text
// ("9" lies after "10"). The values are bound; `columna` is the caller's own constant.
struct CondicionRango {
    QString sql; // empty, or " AND <columna> ..."
    db::Parametros parametros;
};
CondicionRango RangoTexto(const QString& columna, const QString& inicial, const QString& final);

// The invoices of the send window: pending (no CUFE), with a positive stay amount, ended
// between the two dates, of the billing prefix GPefijoFactVen and within the number range;
// in the order they were billed.
std::vector<qlonglong> FacturasPorEnviar(TGlobalPar& global, const QDate& desde, const QDate& hasta,
                                         const QString& numeroInicial, const QString& numeroFinal);

// The same invoices for the unattended sending: every pending one of the billing prefix,
// optionally limited by date.
std::vector<qlonglong> PendientesDelPrefijo(TGlobalPar& global, std::optional<QDate> desde,
                                            std::optional<QDate> hasta);

// The dataset "Datos" of the pending-invoice report: every pending invoice (any prefix in the
// prefix range) ended between the dates, ordered by `factura`.
struct RangoReporteFel {
    QDate desde, hasta;
    QString prefijoInicial, prefijoFinal = QStringLiteral("ZZ");
    QString numeroInicial, numeroFinal = QStringLiteral("ZZ");
};
report::ConjuntoDatos DatosFelPendiente(TGlobalPar& global, const RangoReporteFel& rango);

// Invoices left pending longer than GHORASPENDIENTEFEL hours (24 when the setting is empty
// or not a positive number): how many, and the end date of the oldest.
struct PendientesAntiguas {
    int cuantas = 0;
    QDate masAntigua;
};
PendientesAntiguas BuscarPendientesAntiguas(TGlobalPar& global);
// Warns the operator when there are any; true when it warned.
bool AvisarPendientesAntiguas(TGlobalPar& global);

} // namespace est
