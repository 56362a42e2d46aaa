#pragma once

#include "ui/einvoice/FormularioRango.h"

#include <functional>

namespace est {
class Portal;
class TGlobalPar;
} // namespace est

namespace est::ui {

// "Cargar Terceros Portal KRV": uploads the customers of a CEDULA range that the portal does
// not hold yet.
class TTercerosPortal : public FormularioRango {
    Q_OBJECT
public:
    // `elegir` opens the customer catalogue as a picker and gives the chosen CEDULA (empty
    // when none).
    TTercerosPortal(TGlobalPar& global, Portal& portal, std::function<QString()> elegir,
                    QWidget* padre = nullptr);

    QLineEdit* EdNumeroIni;
    QLineEdit* EdNumeroFin;
    QPushButton* BtnTerceroIni;
    QPushButton* BtnTerceroFin;
    QPushButton* BtnAceptar;
    QPushButton* Btncancelar;

    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void elegirEn(QLineEdit* campo);

    TGlobalPar& global_;
    Portal& portal_;
    std::function<QString()> elegir_;
};

} // namespace est::ui
