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

// The invoices of the send window: pending (no CUFE), of the billing prefix GPefijoFactVen and
// within the number range, dated between the two dates by the invoice's own date (the exit of
// a daily invoice, the payment of a monthly one); in the order they were billed. Only what is
// ever sent: a daily invoice with a positive stay amount or a monthly one with a positive
// total, never the "00" series or an annulled invoice.
std::vector<qlonglong> FacturasPorEnviar(TGlobalPar& global, const QDate& desde, const QDate& hasta,
                                         const QString& numeroInicial, const QString& numeroFinal);

// The same invoices for the unattended sending: every pending one of the billing prefix,
// optionally limited by date.
std::vector<qlonglong> PendientesDelPrefijo(TGlobalPar& global, std::optional<QDate> desde,
                                            std::optional<QDate> hasta);

// The dataset "Datos" of the pending-invoice report: the same kind of invoices (any prefix in
// the prefix range) dated between the dates, ordered by `factura`; `fecha` is the invoice's
// date.
struct RangoReporteFel {
    QDate desde, hasta;
    QString prefijoInicial, prefijoFinal = QStringLiteral("ZZ");
    QString numeroInicial, numeroFinal = QStringLiteral("ZZ");
};
report::ConjuntoDatos DatosFelPendiente(TGlobalPar& global, const RangoReporteFel& rango);

// Invoices left pending longer than GHORASPENDIENTEFEL hours (24 when the setting is empty
// or not a positive number): how many, and the date of the oldest.
struct PendientesAntiguas {
    int cuantas = 0;
    QDate masAntigua;
};
PendientesAntiguas BuscarPendientesAntiguas(TGlobalPar& global);
// Warns the operator when there are any; true when it warned.
bool AvisarPendientesAntiguas(TGlobalPar& global);

} // namespace est
