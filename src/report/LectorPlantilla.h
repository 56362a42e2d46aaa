#pragma once

#include "report/Plantilla.h"

#include <stdexcept>

namespace est::report {

// A template that cannot be read: the text names the file and says why.
class ErrorPlantilla : public std::runtime_error {
public:
    explicit ErrorPlantilla(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Reads the supported subset of the template vocabulary (see docs/plantillas.md). Elements
// outside it are skipped and listed in Plantilla::omitidos; a file that is not well-formed XML
// or holds no report page throws ErrorPlantilla.
Plantilla leerPlantilla(const QString& ruta);
Plantilla leerPlantillaDeTexto(const QByteArray& xml, const QString& nombre);

} // namespace est::report
