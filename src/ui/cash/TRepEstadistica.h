#pragma once

#include "cash/Estadisticas.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace est {
class TGlobalPar;
}

namespace est::ui {

// "Estadísticas": the range of moments ("Fecha Inicial"/"Fecha Final", first and last day of
// the current month; "Hora" 00:00 and 23:59), "Cajero", "Titulo Reporte" (kept in GTITREPEST)
// and "Solo Vehículos Dentro de Estacionadero"; est::EstadisticasMovimiento shows the report
// in the preview.
class TRepEstadistica : public QDialog {
public:
    TRepEstadistica(TGlobalPar& global, report::SalidaInforme& salida,
                    const QString& carpetaTrabajo, const QString& carpetaPrograma,
                    QWidget* padre = nullptr);

    QLineEdit* edfecini;
    QLineEdit* edhoraini;
    QLineEdit* edfecfin;
    QLineEdit* edhorafin;
    QLineEdit* EdCajero;
    QLineEdit* EdTitulo;
    QCheckBox* ChkDentro;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BtnAceptarClick();
    TGlobalPar& global_;
    EstadisticasMovimiento reglas_;
};

} // namespace est::ui
