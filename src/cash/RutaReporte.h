#pragma once

#include "report/Documento.h"
#include "report/Informe.h"
#include "report/Maquetador.h"

#include <QDate>
#include <QString>
#include <optional>

namespace est {

class TGlobalPar;
class ImpresionTexto;
class Avisos;
namespace report {
class SalidaInforme;
}

enum class ResultadoReporte {
    Impreso,        // composed, written to "Impreso.txt" and sent its way
    DatosInvalidos, // a field was refused (the message was shown)
    SinPlantilla,   // the template is missing: warned, nothing printed
    ErrorImpresion, // the raw job did not reach the printer
};

// A range of operating days typed as dd/mm/aaaa. Both texts must be dates; otherwise the
// operator sees "Fecha NO válida" and `campoInvalido` tells which field takes the focus
// (0 the first, 1 the second).
struct RangoDias {
    QDate desde, hasta;
};
std::optional<RangoDias> leerRangoDias(Avisos& avisos, const QString& desde, const QString& hasta,
                                       int* campoInvalido = nullptr);

// The bytes of "Impreso.txt" as a raw job on the printer named by GPuertoImp; on failure
// "Error de Impresión. Verifique la conexión y el nombre de la Impresora: " + that name.
bool enviarImpresoCrudo(TGlobalPar& global, ImpresionTexto& impresion);

// How the text reports reach paper. The receipt in TextoImpresion is written to "Impreso.txt";
// then by the report kind: the text route (receipt printer), or the report's template whose
// variable "vcadena" is the receipt, previewed, or printed without a dialog when GIMPDIRECTA
// is "S" (on the default printer, or as the raw bytes of "Impreso.txt" on the printer named
// by GPuertoImp). Without a report output (the command line) the text route is taken.
class RutaReporte {
public:
    enum class Directa { PlantillaPredeterminada, CrudoAlPuerto };

    RutaReporte(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
                QString carpetaPrograma, QString plantilla, Directa directa);

    // Answers the template's variables other than vcadena (a chart).
    void variables(report::FuenteVariables extra) { extra_ = std::move(extra); }

    ResultadoReporte imprimir();
    // The template with the receipt to a PDF file; false when the template is missing (after
    // its warning) or the file cannot be written.
    bool exportarPdf(const QString& ruta);

private:
    // The prepared pages point into the template, so the report that read it lives here.
    std::optional<report::Documento> preparar();

    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    report::SalidaInforme* salida_;
    QString carpetaPrograma_;
    QString plantilla_;
    Directa directa_;
    report::FuenteVariables extra_;
    report::Informe informe_;
};

} // namespace est
