#pragma once

#include "cash/ConsultasCierre.h"
#include "cash/DatosCierreGrafico.h"
#include "core/db/Fila.h"

#include <QString>
#include <QVariant>

namespace est {

class TGlobalPar;
class ImpresionTexto;
namespace report {
class SalidaInforme;
}

// The cash-register closing of the oldest open operating day (VENTAS.CERRADO 'N'): the day is
// closed, GDiaOper moves to the day after it and the audit line is written, all in one
// transaction; then the closing report is composed (per cashier, day totals, invoice range,
// optional invoice lists) and printed by the report kind.
class CierreCaja {
public:
    enum class Resultado {
        SinPendiente,   // nothing to close
        Cancelado,      // the operator did not confirm
        CerradoPorOtro, // another terminal closed the day meanwhile: nothing was written
        SinPlantilla,   // closed, but the graphic template is missing (nothing printed)
        SinImprimir,    // closed, but its receipt could not be written or sent (told)
        Cerrado,        // closed and printed
    };

    // `salida` null: the text receipt whatever TipoReporte says (the command line).
    CierreCaja(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
               QString carpetaPrograma);

    // Finds the pending day; the message shown and whether a closing is possible follow from it.
    void buscarDiaPendiente();
    bool hayPendiente() const { return !fechaPendiente.isEmpty(); }
    QString mensajePendiente() const;

    // The vehicles-inside warning, the confirmation and the closing of the pending day.
    Resultado cerrarDiaPendiente();

    // The graphic report "RepFE_CierreCaja.fr3"; false when the template is missing.
    bool imprimirGrafico();
    // The graphic report's datasets, from the figures of the last closing composed.
    DatosCierreGrafico datosGrafico() const;
    QVariant valorInforme(const QString& nombre) const;

    bool conDetalle = false;
    bool soloFacturasEnCero = false;

    // Window state kept between the handlers.
    QString fechaPendiente; // dd/mm/aaaa, empty when nothing is pending
    double submen = 0, ivamen = 0, totmen = 0, dctos = 0, netomen = 0;
    RangoFacturas rango;

private:
    bool cerrarDia(const QDate& dia);
    void componerTexto(const QDate& dia);
    void listarFacturas(const QDate& dia);
    db::Filas facturasEnCero(const QDate& dia);

    std::vector<CajeroCierre> cajeros_;
    SumaFacturas totales_;
    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    report::SalidaInforme* salida_;
    QString carpetaPrograma_;
};

} // namespace est
