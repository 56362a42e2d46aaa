#pragma once

#include "DesgloseIva.h"
#include "LiquidacionEstadia.h"

#include <QDateTime>
#include <QString>

namespace est {

class Ajustes;
class Avisos;
namespace db {
class Conexion;
}

// What the billing window shows of the stay when its price is asked for.
struct DatosEstadia {
    // The four date and time fields as shown: dd/mm/yyyy and hh:mm.
    QString Edfechai, Edhorai, Edfechaf, Edhoraf;
    // The entry stored with the open stay (fechaini + horaini).
    QDateTime entradaGuardada;
    bool facseradi = false; // the additional service is to be billed
    QString codtipo;
    QString tipofact; // "Horas", "Cuartos" or "Minutos"
    // The entry and exit with their seconds, when known (the entry's ticket code, the clock at
    // the exit). The fields hold whole minutes only; billing by the minute uses these moments
    // while the fields still show the same minute, so a stay is never charged a minute that
    // was not used.
    QDateTime entradaSegundos, salidaSegundos;
};

// The captions of the billing window that the price fills, as they are shown.
struct CaptionsTarifa {
    QString lblhoras = QStringLiteral("0");
    QString LbTime = QStringLiteral("H");
    QString lblhoravalor = QStringLiteral("0");
    QString lbltarifavalor = QStringLiteral("0");
    QString lblvalorunit = QStringLiteral("0");
    QString lblrecargovalor = QStringLiteral("0");
    QString lblsubtotal = QStringLiteral("0");
    QString lbltotaliva = QStringLiteral("0");
    QString lbliva = QStringLiteral("0");
    QString lblseradi = QStringLiteral("0");
    QString Lblvalortotal = QStringLiteral("0");
    QString EdTotHoras;
};

// The figures of a priced stay that the invoice stores, as numbers: amounts in pesos rounded
// to the cent as they are shown. The invoice takes them from here, never from the captions,
// so a display mask never changes what is stored.
struct CifrasTarifa {
    double tarifa = 0;        // the rate of the line (the hour's rate in the fraction mode)
    qint64 unidades = 0;      // units charged at that rate
    double recargo = 0;       // the priced fraction, or the full-day periods by the minute
    double porcentajeIva = 0; // of the lines; 0 for a lot not responsible for VAT
    LineaFactura lineaTarifa; // base and VAT of one unit of the rate
    LineaFactura lineaAdicional;
    LineaFactura lineaRecargo;
    double subtotal = 0;          // bases of the lines
    double iva = 0;               // VAT of the lines
    double servicioAdicional = 0; // whole pesos
    qint64 minutos = -1;          // billing by the minute: the minutes counted; else -1
};

struct ResultadoTarifa {
    bool calculada = false;      // false: the calculation stopped after its message
    QString campoFoco;           // the field that takes the focus when it stopped
    bool salidaEditable = false; // the exit fields are made editable (exit before entry)
    LiquidacionEstadia liquidacion;
    CifrasTarifa cifras;
    CaptionsTarifa captions; // the same figures formatted for the billing window
};

// Prices one stay by the tariff of the vehicle's type: whole hours, quarter hours, hours plus
// a priced fraction, or whole minutes; a minimum time; the optional additional service; VAT by
// the tax regime; and the per-line breakdown stored with the invoice. Settings (one read of
// VARIOS per call, or the snapshot of the operation around it) and rates are read on every
// call; the only writes are the defaults of the minimum time and the minimum fraction.
class Tarifa {
public:
    Tarifa(db::Conexion& conexion, Ajustes& ajustes, Avisos& avisos)
        : conexion_(conexion), ajustes_(ajustes), avisos_(avisos) {}

    ResultadoTarifa CalcularTarifa(const DatosEstadia& estadia);

    // hh:mm of a stay of `minutos` minutes (minutes rounded half away from zero).
    static QString MostrarTiempoTotal(double minutos);

private:
    db::Conexion& conexion_;
    Ajustes& ajustes_;
    Avisos& avisos_;
};

} // namespace est
