#pragma once

#include "cash/RutaReporte.h"
#include "core/comun/Dinero.h"
#include "report/GraficoBarras.h"

#include <QString>
#include <vector>

namespace est {

class TGlobalPar;
class ImpresionTexto;
namespace report {
class SalidaInforme;
}

// The sales summary of a range: the invoices of the closed operating days only
// (VENTAS.CERRADO 'S'), added up exactly: total before the discounts, discounts, subtotal and
// VAT (the additional service's included), the rounding to whole pesos when there is any, and
// the net charged. The receipt goes through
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
    Dinero total, descuentos, subtotal, iva, neto, ajuste;
    // One bar per day of the range (days not closed show 0), labelled dd/mm.
    std::vector<report::Barra> netoPorDia;
    QVariant variable(const QString& nombre) const;

private:
    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    RutaReporte ruta_;
};

} // namespace est
