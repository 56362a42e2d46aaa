#pragma once

#include "Documento.h"

namespace est::report {

// Where a prepared report goes when it is not a file: the windows implement the preview and
// the print dialog; SalidaImpresora prints without windows.
class SalidaInforme {
public:
    virtual ~SalidaInforme() = default;
    virtual void vistaPrevia(const Documento& documento) = 0;
    // Prints on the default printer, asking first when `conDialogo`; false when it was not
    // printed (cancelled or failed).
    virtual bool imprimir(const Documento& documento, bool conDialogo) = 0;
};

// The default printer without any dialog; a preview is printed as well, since there is no
// window to show it in (the command line and services).
class SalidaImpresora : public SalidaInforme {
public:
    void vistaPrevia(const Documento& documento) override { imprimir(documento, false); }
    bool imprimir(const Documento& documento, bool conDialogo) override;
};

// Prints a document on a printer by name (empty: the default one).
bool imprimirEn(const Documento& documento, const QString& impresora = {});

} // namespace est::report
