#pragma once

#include "ui/einvoice/FormularioRango.h"

#include <functional>

namespace est {
class TGlobalFEL;
class TGlobalPar;
} // namespace est

namespace est::ui {

// "Facturacion Electronica": sends the pending invoices of a date and number range.
class TEnviarFactElectronicaEstacionadero : public FormularioRango {
    Q_OBJECT
public:
    // `despues`: what the window does once a series ends (refresh the history, hide the
    // progress window); its errors are ignored.
    TEnviarFactElectronicaEstacionadero(TGlobalPar& global, TGlobalFEL& fel,
                                        std::function<void()> despues, QWidget* padre = nullptr);

    QLineEdit* Edfechaini;
    QLineEdit* Edfechafin;
    QLineEdit* EdNumIni;
    QLineEdit* EdNumfin;
    QPushButton* BtnEnviar;
    QPushButton* Btncancelar;

    void BtnEnviarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TGlobalPar& global_;
    TGlobalFEL& fel_;
    std::function<void()> despues_;
};

} // namespace est::ui
