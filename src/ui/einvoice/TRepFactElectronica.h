#pragma once

#include "ui/einvoice/FormularioRango.h"

namespace est {
class TGlobalPar;
namespace report {
class SalidaInforme;
}
} // namespace est

namespace est::ui {

// "FEL Pendiente": the report of pending electronic invoices of a date, prefix and number range.
class TRepFactElectronica : public FormularioRango {
    Q_OBJECT
public:
    TRepFactElectronica(TGlobalPar& global, report::SalidaInforme& salida, QString carpetaPrograma,
                        QWidget* padre = nullptr);

    QLineEdit* Edfechaini;
    QLineEdit* EdFechafin;
    QLineEdit* EdCodPrefijoIni;
    QLineEdit* EdNumeroIni;
    QLineEdit* EdCodPrefijoFin;
    QLineEdit* EdNumeroFin;
    QPushButton* Btnimprimir;
    QPushButton* Btncancelar;

    void BtnimprimirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TGlobalPar& global_;
    report::SalidaInforme& salida_;
    QString carpetaPrograma_;
};

} // namespace est::ui
