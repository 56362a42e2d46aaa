#pragma once

#include <QString>
#include <QVariant>

namespace est {

class TGlobalPar;
namespace report {
class SalidaInforme;
}

// The fields of the billing window that its templates show.
struct CamposFacturacion {
    QString fechainifact, horainifact, fechafinfact, horafinfact;
    double dscto = 0, vpagado = 0, vcambio = 0;
    QString vvrseradi; // the additional-service caption as shown
};

// The entry ticket of the graphic route: template "RepFE_Tique.fr3" with the dataset "Datos"
// (the entry-ticket row) and the billing window's variables.
class TiqueGrafico {
public:
    TiqueGrafico(TGlobalPar& global, report::SalidaInforme& salida, QString carpetaPrograma)
        : global_(global), salida_(salida), carpetaPrograma_(std::move(carpetaPrograma)) {}

    // With GImp "1" a preview, otherwise printed on the default printer without a dialog.
    // False when the template is missing or the stay is not found.
    bool ImprimirTiqueGrafico(const QString& verifi, const CamposFacturacion& campos);

    // The variables of the billing window's templates; nomcaj names the entry cashier.
    QVariant ReportGetValue(const QString& nombre) const;

private:
    TGlobalPar& global_;
    report::SalidaInforme& salida_;
    QString carpetaPrograma_;
    QString verifi_;
    QString nomcaj_;
    QString tarifaMinuto_; // variable tarifaminuto: the rate of a type billed by the minute
    CamposFacturacion campos_;
};

} // namespace est
