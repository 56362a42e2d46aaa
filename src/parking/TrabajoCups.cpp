#include "parking/TrabajoCups.h"

#include <cups/cups.h>

namespace est {

QStringList impresorasInstaladas() {
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QStringList nombres;
    for (int i = 0; i < n; ++i) {
        if (destinos[i].instance == nullptr) {
            nombres.append(QString::fromUtf8(destinos[i].name));
        }
    }
    cupsFreeDests(n, destinos);
    return nombres;
}

std::optional<ColaCups> buscarCola(const QString& nombre) {
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    const QByteArray buscado = nombre.toUtf8();
    std::optional<ColaCups> cola;
    if (const cups_dest_t* d =
            cupsGetDest(nombre.isEmpty() ? nullptr : buscado.constData(), nullptr, n, destinos)) {
        const char* modelo = cupsGetOption("printer-make-and-model", d->num_options, d->options);
        // The server names a queue without a driver "Local Raw Printer".
        cola = ColaCups{QString::fromUtf8(d->name),
                        modelo && QString::fromUtf8(modelo).contains(QLatin1String("Raw Printer"),
                                                                     Qt::CaseInsensitive)};
    }
    cupsFreeDests(n, destinos);
    return cola;
}

QString impresoraPredeterminada() {
    const auto cola = buscarCola({});
    return cola ? cola->nombre : QString();
}

QString ultimoErrorCups() {
    return QString::fromUtf8(cupsLastErrorString());
}

namespace {

bool enviarTrabajo(const QString& cola, const QString& documento, const QByteArray& datos,
                   const char* formato) {
    const QByteArray nombreCola = cola.toUtf8();
    const QByteArray titulo = documento.toUtf8();
    const int trabajo =
        cupsCreateJob(CUPS_HTTP_DEFAULT, nombreCola.constData(), titulo.constData(), 0, nullptr);
    if (trabajo == 0) {
        return false;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nombreCola.constData(), trabajo, titulo.constData(),
                          formato, 1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nombreCola.constData(), trabajo, 0);
        return false;
    }
    const bool escrito =
        datos.isEmpty() ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, datos.constData(),
                             static_cast<size_t>(datos.size())) == HTTP_STATUS_CONTINUE;
    const bool cerrado =
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nombreCola.constData()) == IPP_STATUS_OK;
    if (!escrito && cerrado) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nombreCola.constData(), trabajo, 0);
    }
    return escrito && cerrado;
}

} // namespace

bool enviarTrabajoRaw(const QString& cola, const QString& documento, const QByteArray& datos) {
    return enviarTrabajo(cola, documento, datos, CUPS_FORMAT_RAW);
}

bool enviarTrabajoPdf(const QString& cola, const QString& documento, const QByteArray& pdf) {
    return enviarTrabajo(cola, documento, pdf, CUPS_FORMAT_PDF);
}

} // namespace est
