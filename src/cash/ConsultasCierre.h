#pragma once

#include "parking/ImportesFactura.h"

#include <QDate>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace est {

class ImpresionTexto;
namespace db {
class Conexion;
class Fila;
class Transaccion;
} // namespace db

// Invoices added up exactly, each one's lines to the cent as stored (MontosFactura): the
// sums are whole centavos whatever the number of invoices. `total` is TOTAL as stored (a daily
// one after its discount, a monthly one before it), `neto` what they charged, `ajuste` what the
// charges differ from their lines (the rounding of each daily charge to whole pesos), so that
// base + iva + baseAdicional + ivaAdicional - descuentos + ajuste = neto.
struct SumaFacturas {
    Dinero base, iva, baseAdicional, ivaAdicional, descuentos, total, neto, ajuste;
    void sumar(const MontosFactura& m);
    SumaFacturas& operator+=(const SumaFacturas& o);
};

// The day's invoices of one attributed cashier and one invoice kind. An invoice counts for
// its entry cashier (CAJEROID) unless that is 0, then for the collecting one (CAJEROSID).
// Daily invoices price VAT and subtotal per hour plus the surcharge; monthly-payment invoices
// (TIPO 'S') carry them whole.
struct FilaCajeroTipo {
    qlonglong cajeroid = 0;
    QString codigo;
    QString nombre;
    bool mensual = false;
    SumaFacturas suma;
};

enum class OrdenCajeros { PorCodigo, PorId };

std::vector<FilaCajeroTipo> facturasPorCajero(db::Conexion& conexion, const QDate& dia,
                                              OrdenCajeros orden);
// The same over the operating days from `desde` to `hasta`, both included, inside a reading
// transaction that the caller's other reads share.
std::vector<FilaCajeroTipo> facturasPorCajero(db::Transaccion& lectura, const QDate& desde,
                                              const QDate& hasta, OrdenCajeros orden);

// SQL of the cashier an invoice row aliased H counts for: CAJEROID, or CAJEROSID when that is 0.
QString sqlCajeroAtribuido();

// What the cashier collected: the daily total (already net of its discounts, shown for
// information) plus the monthly total (before them) less its discounts.
Dinero netoCajero(const SumaFacturas& diario, const SumaFacturas& mensual);

// One cashier's rows of facturasPorCajero: the daily kinds (null and anything but 'S') added
// up, and the monthly-payment row when there is one.
struct FilasCajero {
    const FilaCajeroTipo* cajero = nullptr;
    SumaFacturas diario;
    const FilaCajeroTipo* mensual = nullptr;
    // The figures of the cashier's monthly-payment invoices; zeros when there are none.
    SumaFacturas facturasMensuales() const;
};
std::vector<FilasCajero> agruparPorCajero(const std::vector<FilaCajeroTipo>& filas);

// The instalments paid on the day by cashier code in upper case, each instalment to the cent.
std::map<QString, SumaFacturas> mensualidadesPorCajero(db::Conexion& conexion, const QDate& dia);

// One cashier of the day's closing, as the text and the graphic closing both print it: the
// daily invoices attributed to them and, when they billed monthly payments, the instalments
// they collected (from CONDET, not from the monthly invoices); `neto` what they collected.
struct CajeroCierre {
    QString codigo, nombre;
    SumaFacturas diario, mensual;
    bool conMensualidades = false;
    Dinero neto;
};
// The closing's cashiers ordered by code.
std::vector<CajeroCierre> cajerosCierre(db::Conexion& conexion, const QDate& dia);

// Lowest and highest invoice number of the day of the billing prefix `prefijo` (GPefijoFactVen)
// over HISTOMOV (CONS) and the instalments paid (NUMFACT), compared as text: "9" is above "10".
// The zero-value invoices have a series of their own ("00") and are not part of the range. "0"
// when the day has none.
struct RangoFacturas {
    QString desde = QStringLiteral("0");
    QString hasta = QStringLiteral("0");
};
RangoFacturas rangoFacturas(db::Conexion& conexion, const QDate& dia, const QString& prefijo);

// The day's invoices added up: the breakdown (VAT and subtotal as in facturasPorCajero,
// discounts, the additional service's base and VAT as stored), the rounding of the charges and
// what was charged (`neto`): the sum of the invoices' nets, not recomputed from the breakdown.
SumaFacturas totalesDia(db::Conexion& conexion, const QDate& dia);

// The lines of one cashier: daily block, monthly block, rule and net. Returns the net. A block
// whose charges differ from its lines shows the difference as "AJUSTE AL PESO" before its total.
Dinero escribirBloqueCajero(ImpresionTexto& impresion, const QString& porciva,
                            const QString& etiquetaIvaAdicional, const SumaFacturas& diario,
                            const SumaFacturas& mensual);

// The day totals down to the invoice range.
void escribirTotalesDia(ImpresionTexto& impresion, const QString& porciva,
                        const QString& etiquetaIvaAdicional, const SumaFacturas& totales,
                        const RangoFacturas& rango);

// "Cajero  No: CODIGO NOMBRE" and an empty line.
void escribirCajero(ImpresionTexto& impresion, const QString& codigo, const QString& nombre);

} // namespace est
