#pragma once

#include "parking/PrecioEstadia.h"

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
    // The entry and exit as typed: dates dd/mm/yyyy, times hh:mm.
    QString fechaEntrada, horaEntrada, fechaSalida, horaSalida;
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
    // An administrator authorised a stay longer than GMAXDIASESTADIA days.
    bool estadiaLargaAutorizada = false;
};

// The figures of a priced stay formatted for display; the billing window puts each in its
// caption.
struct TextosTarifa {
    QString tiempoContado = QStringLiteral("0"); // hours, quarters or minutes of the stay
    QString unidad = QStringLiteral("H");        // "H", "Q", "M" or "P", by the mode
    QString unidadesCobradas = QStringLiteral("0");
    QString tarifa = QStringLiteral("0");
    QString valorUnitario = QStringLiteral("0");
    QString recargo = QStringLiteral("0");
    QString subtotal = QStringLiteral("0");
    QString totalIva = QStringLiteral("0");
    QString iva = QStringLiteral("0");
    QString servicioAdicional = QStringLiteral("0");
    QString total = QStringLiteral("0");
    QString tiempoTotal;
};

// The date and time of the stay that a stopped price sends the operator back to.
enum class CampoEstadia { Ninguno, FechaEntrada, HoraEntrada, FechaSalida, HoraSalida };

struct ResultadoTarifa {
    bool calculada = false; // false: the calculation stopped after its message
    CampoEstadia campoFoco = CampoEstadia::Ninguno; // where the operator goes when it stopped
    bool salidaEditable = false; // the exit fields are made editable (exit before entry)
    // Refused only for being longer than GMAXDIASESTADIA days: an administrator may authorise
    // it (DatosEstadia::estadiaLargaAutorizada) and price it again.
    bool estadiaLarga = false;
    LiquidacionEstadia liquidacion;
    CifrasTarifa cifras;
    TextosTarifa textos; // the same figures formatted for the billing window
};

// Prices one stay for the billing window: checks the typed dates, reads the settings (one read
// of VARIOS per call, or the snapshot of the operation around it) and the type's rates, prices
// the stay with preciarEstadia and formats its figures. The only writes are the defaults of
// the minimum time and the minimum fraction.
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
