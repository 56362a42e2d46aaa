#pragma once

#include "core/comun/Dinero.h"
#include "parking/DesgloseIva.h"
#include "parking/LiquidacionEstadia.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace est {

// How a vehicle type is billed ("Horas", "Minutos"; anything else is billed by quarters, or by
// hours plus a priced fraction when the lot bills fractions).
enum class TipoFactura { Horas, Cuartos, Minutos };
TipoFactura tipoFactura(const QString& tipofact);

// The rates of a vehicle type, to the cent; empty where the type has none (or does not exist).
struct TarifasTipo {
    TipoFactura tipo = TipoFactura::Cuartos;
    std::optional<Dinero> hora, cuarto, dosCuartos, tresCuartos, minuto, dia;
};

// The rate a price needed and the type lacks.
enum class TarifaFaltante { Ninguna, Hora, Cuarto, DosCuartos, TresCuartos, Minuto };

// The lot's pricing settings, read once by the caller.
struct AjustesPrecio {
    double tiempoMinimo = 1; // minutes below which nothing is charged
    int fraccionMinima = 10; // minutes past the hour charged as another hour (by the hour)
    bool facturaFraccion = false;
    bool responsableIva = false;
    bool precioIncluyeIva = false;
    double porcentajeIva = 0; // read only for a lot responsible for VAT
    Dinero servicioAdicional; // whole pesos; 0 when not configured
};

// One stay: entry and exit (whole minutes as the operator sees them) and, when known, the same
// moments with their seconds (billing by the minute measures these while they name the same
// minute, so a minute not used is never charged).
struct Estadia {
    QDateTime entrada, salida;
    QDateTime entradaSegundos, salidaSegundos;
    bool servicioAdicional = false;
};

// The figures of a priced stay that the invoice stores, as numbers: amounts to the cent as
// they are shown. The invoice takes them from here, never from display texts.
struct CifrasTarifa {
    Dinero tarifa;            // the rate of the line (the hour's rate in the fraction mode)
    qint64 unidades = 0;      // units charged at that rate
    Dinero recargo;           // the priced fraction, or the full-day periods by the minute
    double porcentajeIva = 0; // of the lines; 0 for a lot not responsible for VAT
    LineaFactura lineaTarifa; // base and VAT of one unit of the rate
    LineaFactura lineaAdicional;
    LineaFactura lineaRecargo;
    Dinero subtotal;          // bases of the lines
    Dinero iva;               // VAT of the lines
    Dinero servicioAdicional; // whole pesos
    qint64 minutos = -1;      // billing by the minute: the minutes counted; else -1
};

// The unit the counted time is given in.
enum class UnidadCobro { Hora, Cuarto, Minuto, Fraccion };

struct PrecioEstadia {
    // Set when the price stopped for lack of a rate; nothing else is meaningful then.
    TarifaFaltante falta = TarifaFaltante::Ninguna;
    // The quarters were priced at 0 because the type has no quarter rate (the price goes on).
    bool sinTarifaCuartos = false;
    bool porHoras = false; // billed by whole hours, or hours plus a fraction
    UnidadCobro unidad = UnidadCobro::Hora;
    double tiempoContado = 0;       // hours, quarters or minutes counted, in the unit
    double minutosEstadia = 0;      // the stay's length (whole minutes when billed by the minute)
    LiquidacionEstadia liquidacion; // total, subtotal, rate, VAT and additional service
    CifrasTarifa cifras;
    Dinero total; // the amount charged, whole pesos half to even
};

// Prices one stay by the type's rates and the lot's settings; no database, no texts.
PrecioEstadia preciarEstadia(const Estadia& estadia, const TarifasTipo& tarifas,
                             const AjustesPrecio& ajustes);

} // namespace est
