#pragma once

#include "report/SalidaInforme.h"

#include <QString>

namespace est {

// The graphic reports of the command line: each document is written as PDF (Qt Gui's
// QPdfWriter) and sent as one job to the print server's queue, which renders it on the
// printer. No window and no toolkit printer are involved, so the command line needs no Qt
// Widgets. A preview is printed as well: there is no window to show it in.
class SalidaCups : public report::SalidaInforme {
public:
    // `cola`: the queue; empty for the server's default one.
    explicit SalidaCups(QString cola = {}) : cola_(std::move(cola)) {}

    void vistaPrevia(const report::Documento& documento) override { imprimir(documento, false); }
    // False when there is no queue, the PDF could not be written or the server refused it.
    bool imprimir(const report::Documento& documento, bool conDialogo) override;

private:
    QString cola_;
};

} // namespace est
