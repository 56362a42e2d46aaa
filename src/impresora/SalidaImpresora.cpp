#include "impresora/SalidaImpresora.h"

#include "report/Pintor.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace est::report {

bool imprimirEn(const Documento& documento, const QString& impresora) {
    const QPrinterInfo info =
        impresora.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(impresora);
    if (info.isNull()) {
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
