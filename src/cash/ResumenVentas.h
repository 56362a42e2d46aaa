#pragma once

#include "cash/RutaReporte.h"
#include "report/GraficoBarras.h"

#include <QString>
#include <vector>

namespace est {

class TGlobalPar;
class ImpresionTexto;
namespace report {
class SalidaInforme;
}

// The sales summary of a range: the closed operating days only (VENTAS.CERRADO 'S'), added
// up: total, discounts, subtotal, VAT and net (VALORAC - DESAC). The receipt goes through
// "RepFE_RepVenMen.fr3", which also shows the net of each day of the range as a bar
// (variable "vgrafico").
class ResumenVentas {
public:
    static inline const QString kPlantilla = QStringLiteral("RepFE_RepVenMen.fr3");

    ResumenVentas(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
                  QString carpetaPrograma);

    bool componer(const QString& desde, const QString& hasta, int* campoInvalido = nullptr);
    ResultadoReporte imprimir(const QString& desde, const QString& hasta,
                              int* campoInvalido = nullptr);
    RutaReporte& ruta() { return ruta_; }

    // What the receipt shows, kept for the chart and the tests.
    double total = 0, descuentos = 0, subtotal = 0, iva = 0, neto = 0;
    // One bar per day of the range (days not closed show 0), labelled dd/mm.
    std::vector<report::Barra> netoPorDia;
    QVariant variable(const QString& nombre) const;

private:
    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    RutaReporte ruta_;
};

} // namespace est
