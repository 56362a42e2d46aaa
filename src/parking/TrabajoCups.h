#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace est {

// Thin layer over the CUPS client library. The server is the one CUPS_SERVER names, else the
// local default.

// Names of the installed printers (queues), in the server's order.
QStringList impresorasInstaladas();
QString impresoraPredeterminada();

// Sends the bytes as one RAW job (no filtering) to the queue; true when the server accepted
// every byte and the document was closed.
bool enviarTrabajoRaw(const QString& cola, const QString& documento, const QByteArray& datos);

// Sends a PDF document as one job, for the server to render on the queue's printer.
bool enviarTrabajoPdf(const QString& cola, const QString& documento, const QByteArray& pdf);

} // namespace est
