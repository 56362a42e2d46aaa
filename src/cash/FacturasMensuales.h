#pragma once

#include "cash/RutaReporte.h"

#include <QString>

namespace est {

class TGlobalPar;
class ImpresionTexto;
namespace report {
class SalidaInforme;
}

// The pending monthly bills: one bill per contract that still has an unpaid instalment
// (CONDET.FECHAPAGO empty) and whose vehicle's plate lies in the range (equal plates: that
// plate only), ordered by plate and contract. A bill names the period of the earliest unpaid
// instalment (its start and its own end) and asks for the contract's monthly value. With
// GIMPDIRECTA "S" the receipt's bytes go raw to the printer named by GPuertoImp.
class FacturasMensualesPendientes {
public:
    static inline const QString kPlantilla = QStringLiteral("RepFE_RepFacturasMens.fr3");

    FacturasMensualesPendientes(TGlobalPar& global, ImpresionTexto& impresion,
                                report::SalidaInforme* salida, QString carpetaPrograma);

    // Composes every bill into TextoImpresion; returns how many bills it holds.
    int componer(const QString& placaInicial, const QString& placaFinal);
    ResultadoReporte imprimir(const QString& placaInicial, const QString& placaFinal);
    RutaReporte& ruta() { return ruta_; }

private:
    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    RutaReporte ruta_;
};

} // namespace est
