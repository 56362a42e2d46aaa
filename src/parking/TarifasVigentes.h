#pragma once

#include "report/ConjuntoDatos.h"
#include "report/Documento.h"
#include "report/Informe.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace est {

class TGlobalPar;

// "Tarifas Vigentes": the notice of the tariffs in force that the lot posts at its entrance.
// One page in large print from the template "RepFE_TarifasVigentes.fr3": the company header,
// every vehicle type with its billing mode, rates, legal cap per minute and full-day maximum,
// the minimum time, whether VAT is included, and the date printed (the program's clock).
class TarifasVigentes {
public:
    static inline const QString kPlantilla = QStringLiteral("RepFE_TarifasVigentes.fr3");

    TarifasVigentes(TGlobalPar& global, QString carpetaPrograma)
        : global_(global), carpetaPrograma_(std::move(carpetaPrograma)) {}

    // The dataset "Tarifas": one row per vehicle type in description order, with the texts
    // DESCRIP, MODO, TARIFAS, TOPE and MAXIMODIA as the notice shows them.
    report::ConjuntoDatos tarifas() const;
    // The company variables, tiempomin and iva.
    QVariant ReportGetValue(const QString& nombre) const;

    // The notice ready to print or export; nullopt when the template is missing or damaged
    // (the operator was told). The document draws with this object's template: it is valid
    // while this object lives.
    std::optional<report::Documento> preparar();

private:
    TGlobalPar& global_;
    QString carpetaPrograma_;
    report::Informe informe_;
};

} // namespace est
