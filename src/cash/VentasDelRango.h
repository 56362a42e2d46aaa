#pragma once

#include "cash/ConsultasCierre.h"
#include "cash/VentasPorTipo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace est {

class ImpresionTexto;
namespace db {
class Transaccion;
}

// What the sales-by-type receipt adds up over a range of operating days, gathered in one pass
// over the range's invoices: a year holds some 300,000, and grouping them in the engine once
// per block (joined to vehicles, types and cashiers) took seconds each.
struct VentasDelRango {
    // Per vehicle type, ordered by CODTIPO; only types with invoices.
    struct Tipo {
        QString codigo, descripcion;
        // Its invoices added up exactly (see SumaFacturas): the additional service's base and
        // VAT as stored, `neto` what the invoices charged (a daily TOTAL, a monthly
        // TOTAL - DESCU).
        SumaFacturas suma;
    };
    // Per attributed cashier (CAJEROID, or CAJEROSID when that is 0), ordered by id.
    struct Cajero {
        QString codigo, nombre;
        SumaFacturas diario, mensual;
    };
    std::map<QString, Tipo> tipos;
    std::map<qlonglong, Cajero> cajeros;
    // The monthly-payment invoices (TIPO 'S') of the range.
    SumaFacturas mensual;
    bool hayMensuales = false;
    // Every invoice of the range, daily and monthly.
    SumaFacturas todas;
    RangoNumeros numeros;
    // Every invoice of the range, by prefix, width and number; only on request. A year holds
    // some 300,000: the numbers lie together in one text and the prefixes (a handful) apart.
    struct Factura {
        Dinero neto;
        quint32 inicio; // of CONS in `consecutivos`
        quint16 largo;
        quint16 prefijo; // index in `prefijos` (a lot bills under a handful)
        bool mensual;
    };
    std::vector<Factura> detalle;
    QString consecutivos;
    QStringList prefijos;
};

// Writes the invoice list of `v`, a line "PREFIJO+CONS : neto FD|FM" per invoice.
void escribirDetalle(ImpresionTexto& impresion, const VentasDelRango& v);

struct OpcionesVentasDelRango {
    // The types count only the daily invoices (with fiscal control the monthly ones have a
    // block of their own).
    bool tiposSoloDiarias = false;
    // The billing prefix whose invoice range is wanted.
    QString prefijo;
    bool conDetalle = false;
};

VentasDelRango sumarVentasDelRango(db::Transaccion& lectura, const QDate& desde, const QDate& hasta,
                                   const OpcionesVentasDelRango& opciones);

} // namespace est
