#pragma once

#include "cash/FacturasMensuales.h"
#include "ui/cash/VentanaCaja.h"

#include <functional>

class QLineEdit;
class QToolButton;

namespace est::ui {

// "Facturas Mensuales": the plate range ("Nro. Placa Inicial", "Nro. Placa Final", upper
// case, at most 10 characters, the final one starting as "ZZ"), each with a vehicle lookup;
// est::FacturasMensualesPendientes composes one bill per contract with unpaid instalments.
class TFactMen : public VentanaCaja {
public:
    // `elegirPlaca`: the vehicle picker; answers the plate chosen (empty: none).
    using ElegirPlaca = std::function<QString(const QString& actual)>;
    TFactMen(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
             const QString& carpetaPrograma, QWidget* padre = nullptr);

    void fijarSelector(ElegirPlaca elegir) { elegirPlaca_ = std::move(elegir); }

    QLineEdit* Edplacaini;
    QLineEdit* Edplacafin;
    QToolButton* BtnplacaIni;
    QToolButton* BtnplacaFin;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void elegir(QLineEdit* campo);
    void BtnAceptarClick();
    FacturasMensualesPendientes reglas_;
    ElegirPlaca elegirPlaca_;
};

} // namespace est::ui
