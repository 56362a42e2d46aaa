#pragma once

#include "report/SalidaInforme.h"

#include <QString>

namespace est::report {

// Printing through the toolkit's printer (Qt PrintSupport, which brings Qt Widgets along).
// Only the window program links this library: the other layers and the command line print
// without it (text receipts raw, graphic pages as PDF through the print server).

// The default printer without any dialog; a preview is printed as well.
class SalidaImpresora : public SalidaInforme {
public:
    void vistaPrevia(const Documento& documento) override { imprimir(documento, false); }
    bool imprimir(const Documento& documento, bool conDialogo) override;
};

// Prints a document on a printer by name (empty: the default one); false when there is none
// or it is a RAW receipt queue, which would print the page's bytes as garbage.
bool imprimirEn(const Documento& documento, const QString& impresora = {});

// True when the printer by that name (empty: the default one) is a RAW queue without a driver.
bool esColaRaw(const QString& impresora = {});

} // namespace est::report
