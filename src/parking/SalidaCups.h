#pragma once

#include "report/SalidaInforme.h"

#include <QString>

namespace est {

class Avisos;
class TGlobalPar;

// The graphic reports of the command line: each document is written as PDF (Qt Gui's
// QPdfWriter) and sent as one job to the print server's queue, which renders it on the
// printer. No window and no toolkit printer are involved, so the command line needs no Qt
// Widgets. A preview is printed as well: there is no window to show it in.
class SalidaCups : public report::SalidaInforme {
public:
    // `cola`: the queue; empty for the server's default one.
    SalidaCups(Avisos& avisos, QString cola) : avisos_(avisos), cola_(std::move(cola)) {}
    // The queue for graphic pages of the settings (GColaGrafica; empty: the default one).
    explicit SalidaCups(TGlobalPar& global);

    void vistaPrevia(const report::Documento& documento) override { imprimir(documento, false); }
    // False, saying why, when there is no such queue, it is a RAW receipt queue, the PDF could
    // not be written or the server refused it.
    bool imprimir(const report::Documento& documento, bool conDialogo) override;

private:
    Avisos& avisos_;
    QString cola_;
};

} // namespace est
