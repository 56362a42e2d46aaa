#include "impresora/SalidaImpresora.h"

#include "report/Pintor.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace est::report {

namespace {

QPrinterInfo impresoraPorNombre(const QString& impresora) {
    return impresora.isEmpty() ? QPrinterInfo::defaultPrinter()
                               : QPrinterInfo::printerInfo(impresora);
}

bool esRaw(const QPrinterInfo& info) {
    // The print server names a queue without a driver "Local Raw Printer".
    return info.makeAndModel().contains(QLatin1String("Raw Printer"), Qt::CaseInsensitive);
}

} // namespace

bool esColaRaw(const QString& impresora) {
    return esRaw(impresoraPorNombre(impresora));
}

bool imprimirEn(const Documento& documento, const QString& impresora) {
    const QPrinterInfo info = impresoraPorNombre(impresora);
    if (info.isNull() || esRaw(info)) {
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documento.titulo);
    printer.setFullPage(true);
    return pintarDocumento(documento, printer);
}

bool SalidaImpresora::imprimir(const Documento& documento, bool) {
    return imprimirEn(documento);
}

} // namespace est::report
