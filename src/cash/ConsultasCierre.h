#pragma once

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

// The day's invoices of one attributed cashier and one invoice kind. An invoice counts for
// its entry cashier (CAJEROID) unless that is 0, then for the collecting one (CAJEROSID).
// Daily invoices price VAT and subtotal per hour plus the surcharge; monthly-payment invoices
// (TIPO 'S') carry them whole.
struct FilaCajeroTipo {
    qlonglong cajeroid = 0;
    QString codigo;
    QString nombre;
    QString tipo;
    double totalv = 0, destv = 0, tiva = 0, tsubtotal = 0;
    // The additional service's base and VAT as the invoices stored them.
    double tbaseadicional = 0, tivaadicional = 0;
    bool mensual() const { return tipo == QLatin1String("S"); }
    // Daily invoices store TOTAL after the discount; monthly ones before it.
    double neto() const { return mensual() ? totalv - destv : totalv; }
};

enum class OrdenCajeros { PorCodigo, PorId };

std::vector<FilaCajeroTipo> facturasPorCajero(db::Conexion& conexion, const QDate& dia,
                                              OrdenCajeros orden);
// The same over the operating days from `desde` to `hasta`, both included, inside a reading
// transaction that the caller's other reads share.
std::vector<FilaCajeroTipo> facturasPorCajero(db::Transaccion& lectura, const QDate& desde,
                                              const QDate& hasta, OrdenCajeros orden);

// SQL of the VAT and of the subtotal of an invoice row aliased H: a monthly payment carries
// them whole, a daily invoice per hour plus the surcharge.
QString sqlIvaFactura();
QString sqlSubtotalFactura();
// SQL of the additional service's base and VAT of an invoice row aliased H, as stored (never
// split again from its price).
QString sqlBaseAdicional();
QString sqlIvaAdicional();
// SQL of the cashier an invoice row aliased H counts for: CAJEROID, or CAJEROSID when that is 0.
QString sqlCajeroAtribuido();

// What a cashier's block shows. The daily total is already net of its discounts (shown for
// information); the monthly total is before them.
// `adicional` and `ivaAdicional` are the additional service's base and VAT as stored.
struct CifrasDiarias {
    double subtotal = 0, iva = 0, adicional = 0, ivaAdicional = 0, descuentos = 0, total = 0;
};
struct CifrasMensuales {
    double subtotal = 0, iva = 0, descuentos = 0, total = 0;
};
// What the cashier collected: the daily total plus the monthly total less its discounts.
double netoCajero(const CifrasDiarias& diario, const CifrasMensuales& mensual);

// One cashier's rows of facturasPorCajero: the daily kinds (null and anything but 'S') added
// up, and the monthly-payment row when there is one.
struct FilasCajero {
    const FilaCajeroTipo* cajero = nullptr;
    CifrasDiarias diario;
    const FilaCajeroTipo* mensual = nullptr;
    // The figures of the cashier's monthly-payment invoices; zeros when there are none.
    CifrasMensuales facturasMensuales() const {
        return mensual ? CifrasMensuales{mensual->tsubtotal, mensual->tiva, mensual->destv,
                                         mensual->totalv}
                       : CifrasMensuales{};
    }
};
std::vector<FilasCajero> agruparPorCajero(const std::vector<FilaCajeroTipo>& filas);

// The instalments paid on the day per cashier: CODIGO, TOTALV, DESTV, TIVA, TSUBTOTAL, ordered
// by code.
std::vector<db::Fila> consultaMensualidades(db::Conexion& conexion, const QDate& dia);
// The same by cashier code in upper case.
std::map<QString, CifrasMensuales> mensualidadesPorCajero(db::Conexion& conexion, const QDate& dia);

// What an invoice row brought into the drawer, as SQL over HISTOMOV H: a daily invoice stores
// TOTAL after its discount, a monthly-payment invoice (TIPO 'S') before it.
extern const QString kNetoFactura;

// Lowest and highest invoice number of the day of the billing prefix `prefijo` (GPefijoFactVen)
// over HISTOMOV (CONS) and the instalments paid (NUMFACT), compared as text: "9" is above "10".
// The zero-value invoices have a series of their own ("00") and are not part of the range. "0"
// when the day has none.
struct RangoFacturas {
    QString desde = QStringLiteral("0");
    QString hasta = QStringLiteral("0");
};
RangoFacturas rangoFacturas(db::Conexion& conexion, const QDate& dia, const QString& prefijo);

// The day's breakdown (VAT and subtotal as in facturasPorCajero, discounts, the additional
// service's base and VAT as stored) and what was charged: the sum of the invoices' nets, not
// recomputed from the breakdown.
struct TotalesDia {
    double descuentos = 0, iva = 0, subtotal = 0, adicional = 0, ivaAdicional = 0;
    double facturado = 0;
};
TotalesDia totalesDia(db::Conexion& conexion, const QDate& dia);

// The lines of one cashier: daily block, monthly block, rule and net. Returns the net.
double escribirBloqueCajero(ImpresionTexto& impresion, const QString& porciva,
                            const QString& etiquetaIvaAdicional, const CifrasDiarias& diario,
                            const CifrasMensuales& mensual);
// The same with the net given by the caller.
void escribirBloqueCajero(ImpresionTexto& impresion, const QString& porciva,
                          const QString& etiquetaIvaAdicional, const CifrasDiarias& diario,
                          const CifrasMensuales& mensual, double neto);

// The day totals down to the invoice range.
void escribirTotalesDia(ImpresionTexto& impresion, const QString& porciva,
                        const QString& etiquetaIvaAdicional, const TotalesDia& totales,
                        const RangoFacturas& rango);

// "Cajero  No: CODIGO NOMBRE" and an empty line.
void escribirCajero(ImpresionTexto& impresion, const QString& codigo, const QString& nombre);

} // namespace est
