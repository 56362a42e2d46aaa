#pragma once

#include "cash/RutaReporte.h"
#include "core/comun/Dinero.h"

#include <QString>

namespace est {

class TGlobalPar;
class ImpresionTexto;
struct VentasDelRango;

// The lowest and highest invoice number of the billing prefix over a range of operating days,
// zero-value invoices (their own "00" series) left out.
struct RangoNumeros {
    QString desde = QStringLiteral("0");
    QString hasta = QStringLiteral("0");
    bool hay = false;
};
namespace db {
class Transaccion;
}
namespace report {
class SalidaInforme;
}

// Sales by vehicle type over a range of operating days (VENTAS.FECHAVEN), as a receipt.
// Without fiscal control every invoice counts in its vehicle type. With it the types hold only
// the daily invoices, and the receipt adds the monthly invoices, the invoice range of the
// billing prefix, the block of each cashier, the totals of all the range's invoices and, on
// request, the list of invoices. Nets: a daily invoice's TOTAL is already net of its discount; a
// monthly invoice (TIPO 'S') stores TOTAL before its discount, so its net is TOTAL - DESCU.
class VentasPorTipo {
public:
    static inline const QString kPlantilla = QStringLiteral("RepFE_RepControlFiscal.fr3");

    VentasPorTipo(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
                  QString carpetaPrograma);

    bool controlFiscal = false;
    // Only with controlFiscal ("Detallar Facturas de Ventas" is enabled by it).
    bool detallar = false;

    // Composes the receipt of the range (dd/mm/aaaa texts) into TextoImpresion; false, after
    // "Fecha NO válida", when a date is not valid. `campoInvalido` as leerRangoDias.
    bool componer(const QString& desde, const QString& hasta, int* campoInvalido = nullptr);
    // Composes and prints by the report kind.
    ResultadoReporte imprimir(const QString& desde, const QString& hasta,
                              int* campoInvalido = nullptr);
    RutaReporte& ruta() { return ruta_; }

private:
    // Every block comes from one reading transaction, so that an exit on another terminal
    // while the receipt is composed never makes the blocks disagree.
    void tipos(const VentasDelRango& v, const QString& p);
    void mensuales(const VentasDelRango& v, const QString& p);
    void cajeros(const VentasDelRango& v, const QString& p);
    void filasVentas(const VentasDelRango& v, const QString& p, const QString& prefijo);

    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    RutaReporte ruta_;
    Dinero totalFacturado_;
};

} // namespace est
