#pragma once

#include "einvoice/PendientesFel.h"

#include <QString>

namespace est {

class TGlobalPar;
namespace report {
class Informe;
}

inline const QString kPlantillaFelPendiente = QStringLiteral("RepF_FactElectronica.fr3");

// The report of pending electronic invoices ("RepF_FactElectronica.fr3", from "Especificos"
// first): dataset "Datos" and the company variables. False, with the operator told "No se
// encuentra el archivo " and the file name, when the template is in neither folder.
bool PrepararReporteFelPendiente(report::Informe& informe, TGlobalPar& global,
                                 const QString& carpetaPrograma, const RangoReporteFel& rango);

} // namespace est
