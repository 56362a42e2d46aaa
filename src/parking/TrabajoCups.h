#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace est {

// Thin layer over the CUPS client library. The server is the one CUPS_SERVER names, else the
// local default.

// Names of the installed printers (queues), in the server's order.
QStringList impresorasInstaladas();
QString impresoraPredeterminada();

// A queue as the program needs to know it before sending a page.
struct ColaCups {
    QString nombre;
    // A RAW queue passes bytes to a receipt printer unfiltered: a PDF sent there prints as
    // pages of garbage.
    bool raw = false;
};
// The queue of that name (empty: the default one); nothing when the server has none.
std::optional<ColaCups> buscarCola(const QString& nombre);

// The print server's reason for the last failed call, as the client library words it.
QString ultimoErrorCups();

// Sends the bytes as one RAW job (no filtering) to the queue; true when the server accepted
// every byte and the document was closed.
bool enviarTrabajoRaw(const QString& cola, const QString& documento, const QByteArray& datos);

// Sends a PDF document as one job, for the server to render on the queue's printer.
bool enviarTrabajoPdf(const QString& cola, const QString& documento, const QByteArray& pdf);

} // namespace est
