#pragma once

#include "LiquidacionEstadia.h"

#include <QDateTime>
#include <QString>

namespace est {

class Avisos;
class Varios;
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

struct ResultadoTarifa {
    bool calculada = false;      // false: the calculation stopped after its message
    QString campoFoco;           // the field that takes the focus when it stopped
    bool salidaEditable = false; // the exit fields are made editable (exit before entry)
    LiquidacionEstadia liquidacion;
    CaptionsTarifa captions;
};

// Prices one stay by the tariff of the vehicle's type: whole hours, quarter hours, hours plus
// a priced fraction, or whole minutes; a minimum time; the optional additional service; VAT by
// the tax regime; and the per-line breakdown stored with the invoice. Settings and rates are read
// on every call; the only writes are the defaults of GTiempoMin ("1") and GFracMin ("10").
class Tarifa {
public:
    Tarifa(db::Conexion& conexion, Varios& varios, Avisos& avisos)
        : conexion_(conexion), varios_(varios), avisos_(avisos) {}

    ResultadoTarifa CalcularTarifa(const DatosEstadia& estadia);

    // hh:mm of a stay of `minutos` minutes (minutes rounded half away from zero).
    static QString MostrarTiempoTotal(double minutos);

private:
    db::Conexion& conexion_;
    Varios& varios_;
    Avisos& avisos_;
};

} // namespace est
