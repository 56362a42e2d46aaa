#pragma once

#include "report/Documento.h"

namespace est::report {

// Where a prepared report goes when it is not a file: the windows implement the preview and
// the print dialog (SalidaImpresora, library impresora, prints through the toolkit's printer);
// the command line sends a PDF to the print server (SalidaCups, library parking).
class SalidaInforme {
public:
    virtual ~SalidaInforme() = default;
    virtual void vistaPrevia(const Documento& documento) = 0;
    // Prints on the default printer, asking first when `conDialogo`; false when it was not
    // printed (cancelled or failed).
    virtual bool imprimir(const Documento& documento, bool conDialogo) = 0;
};

} // namespace est::report
