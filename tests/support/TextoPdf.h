#pragma once

#include <QString>

namespace est::pruebas {

// The text of a PDF as pdftotext reads it (pages separated by form feeds), and its page count;
// empty and 0 when the file cannot be read.
QString textoPdf(const QString& archivo);
int paginasPdf(const QString& archivo);
// How many pictures the PDF holds (pdfimages -list).
int imagenesPdf(const QString& archivo);

} // namespace est::pruebas
