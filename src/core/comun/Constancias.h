#pragma once

#include <QDateTime>
#include <QString>

namespace est {

// What the main window's status bar says once an operation is done: what was done and to
// what (plate, ticket or invoice number, amount in the money format of the receipts).
QString constanciaEntrada(const QString& placa, const QString& tique);
// The question asked before an entry ticket is printed. Its box covers the billing window's
// entry fields, so it repeats what they show: plate, date and time, ticket.
QString preguntaImprimirEntrada(const QString& placa, const QDateTime& entrada,
                                const QString& tique);
// `anulada`: the invoice was annulled at the exit (its total is 0).
QString constanciaSalida(const QString& placa, const QString& factura, double total, bool anulada);
QString constanciaArqueo(const QString& cajero, double neto);
// With the cash counted: `diferencia` is counted less expected (positive "sobrante").
QString constanciaArqueoContado(const QString& cajero, double neto, double diferencia);
// `desde`, `hasta`: the day's invoice range, "0" or empty when it billed none.
QString constanciaCierre(const QString& dia, const QString& desde, const QString& hasta);
// `facturas`: how many invoices the series tried (each one's outcome was shown on its own).
QString constanciaEnvio(int facturas);

} // namespace est
