#pragma once

#include "report/ConjuntoDatos.h"
#include "report/Documento.h"
#include "report/Maquetador.h"
#include "report/Plantilla.h"

#include <QHash>
#include <optional>

namespace est {
class Avisos;
}

namespace est::report {

class SalidaInforme;

// The file of a template: the customer's own layout in "Especificos" under the program's
// folder wins over the one shipped in the program's folder. Empty when neither exists.
QString ubicarPlantilla(const QString& carpetaPrograma, const QString& archivo);

// A report: a template, its named datasets and the answers to its variables.
class Informe {
public:
    // Finds and reads the template; tells the operator "No se encuentra el Archivo " + file
    // when it is missing, or why a damaged one cannot be read. False in both cases.
    bool cargar(const QString& carpetaPrograma, const QString& archivo, Avisos& avisos);
    // Reads the template from a path; throws ErrorPlantilla.
    void cargarArchivo(const QString& ruta);

    void datos(const QString& nombre, ConjuntoDatos conjunto);
    // Rows of `detalle` whose `campoDetalle` equals the current `maestro` row's `campoMaestro`.
    void relacionar(const QString& detalle, const QString& campoDetalle, const QString& maestro,
                    const QString& campoMaestro);
    void variables(FuenteVariables fuente) { variables_ = std::move(fuente); }
    // The moment [Date] and [Time] show (the program's clock).
    void momento(const QDateTime& m) { momento_ = m; }
    void titulo(const QString& t) { titulo_ = t; }
    const QString& titulo() const { return titulo_; }

    Documento preparar();
    bool exportarPdf(const QString& archivo);

    const Plantilla& plantilla() const { return plantilla_; }
    // Skipped template objects and problems met while preparing (unknown expressions,
    // datasets not supplied, images not found).
    QStringList avisos() const { return plantilla_.omitidos + avisos_; }

private:
    Plantilla plantilla_;
    QHash<QString, ConjuntoDatos> datos_;
    QHash<QString, Relacion> relaciones_;
    FuenteVariables variables_;
    QDateTime momento_;
    QString titulo_;
    QStringList avisos_;
};

} // namespace est::report
