#pragma once

#include "core/db/Fila.h"
#include "report/ConjuntoDatos.h"

#include <QString>
#include <QVariant>

namespace est {

class TGlobalPar;
class ImpresionTexto;
namespace report {
class SalidaInforme;
} // namespace report

// The cash count of one cashier for the operating day (GDiaOper): what the cashier collected
// at the exits (daily invoices attributed to CAJEROSID), the instalments the cashier took,
// the discounts and the net. Reads only.
class ArqueoCaja {
public:
    enum class Resultado { SinCodigo, NoExiste, SinMovimiento, SinPlantilla, Impreso };

    // `salida` null: the text receipt whatever TipoReporte says (the command line).
    ArqueoCaja(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
               QString carpetaPrograma);

    Resultado imprimir(const QString& codigoCajero);
    QVariant valorInforme(const QString& nombre) const;

    double factdiaria = 0, rebajas = 0, mensual = 0, totneto = 0;

private:
    void imprimirTexto();
    bool imprimirGrafico();

    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    report::SalidaInforme* salida_;
    QString carpetaPrograma_;
    QString dia_;                  // the operating day as stored, dd/mm/aaaa
    report::ConjuntoDatos diario_; // the cashier's day: CODIGO, NOMBRE, TOTALV, DESTV
    db::Filas cajero_;
};

} // namespace est
