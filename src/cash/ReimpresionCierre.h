#pragma once

#include <QString>
#include <QVariant>

namespace est {

class TGlobalPar;
class ImpresionTexto;
namespace report {
class SalidaInforme;
}

// The closing report of any date rebuilt from its invoices: per cashier (entry cashier first,
// the collecting one when that is 0), the monthly block from the day's monthly-payment
// invoices, the day totals and the invoice range. Reads only; any date is accepted, also one
// not closed or without sales.
class ReimpresionCierre {
public:
    enum class Resultado { FechaInvalida, SinPlantilla, ErrorImpresion, Impreso };

    // `salida` null: the text receipt whatever TipoReporte says (the command line).
    ReimpresionCierre(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
                      QString carpetaPrograma);

    // `fechaTecleada`: the date as typed, dd/mm/aaaa.
    Resultado imprimir(const QString& fechaTecleada);
    QVariant valorInforme(const QString& nombre) const;

private:
    void componerTexto(const QString& fecha);
    Resultado imprimirGrafico();

    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    report::SalidaInforme* salida_;
    QString carpetaPrograma_;
};

} // namespace est
