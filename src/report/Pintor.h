#pragma once

#include "report/Documento.h"

class QPainter;
class QPagedPaintDevice;

namespace est::report {

// Paints one prepared page with the painter already begun on its device; `dpi` is the
// device's resolution.
void pintarPagina(QPainter& pintor, const PaginaPreparada& pagina, double dpi);

// Paints every page on a paged device (PDF writer, printer), giving each page its own size
// (receipt pages are as tall as their content). False when the device cannot be painted on.
bool pintarDocumento(const Documento& documento, QPagedPaintDevice& dispositivo);

// Writes the document as a PDF file.
bool exportarPdf(const Documento& documento, const QString& archivo);

} // namespace est::report
