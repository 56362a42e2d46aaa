#include "ui/report/SalidaVentana.h"

#include "impresora/SalidaImpresora.h"
#include "report/Documento.h"
#include "report/Pintor.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace est::ui {

void SalidaVentana::vistaPrevia(const report::Documento& documento) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documento.titulo);
    printer.setFullPage(true);
    QPrintPreviewDialog vista(&printer, padre_);
    vista.setWindowTitle(documento.titulo);
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&documento](QPrinter* p) { report::pintarDocumento(documento, *p); });
    vista.resize(900, 700);
    vista.exec();
}

bool SalidaVentana::imprimir(const report::Documento& documento, bool conDialogo) {
    // With a RAW receipt queue as the default printer the page would come out as garbage: the
    // operator chooses the printer instead.
    if (!conDialogo && !report::esColaRaw()) {
        return report::imprimirEn(documento);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documento.titulo);
    printer.setFullPage(true);
    QPrintDialog dialogo(&printer, padre_);
    if (dialogo.exec() != QDialog::Accepted) {
        return false;
    }
    return report::pintarDocumento(documento, printer);
}

} // namespace est::ui
