#pragma once

#include <QDateTime>
#include <vector>

namespace est {

namespace db {
class Conexion;
}

// A stay as the lot held it: from its entry to its exit (or to now, for one still inside).
struct IntervaloEstadia {
    QDateTime entrada;
    QDateTime salida;
};

// The occupancy of one hour of the day over a range of days. Each hour of each day (a slot)
// holds, on average, the minutes of stays that fall inside it divided by 60: two cars the
// whole hour and one for half of it make 2.5. `promedio` is the mean of that hour's slots in
// the range, `maximo` its busiest slot.
struct OcupacionHora {
    int hora = 0;
    double promedio = 0;
    double maximo = 0;
    int franjas = 0; // slots of this hour in the range
};

// The 24 hours of the day over [desde, hasta]: a slot counts when it starts within the range
// (the start rounded down to its hour). Stays are clipped to their slots; an empty or reversed
// stay adds nothing.
std::vector<OcupacionHora> ocupacionPorHora(const std::vector<IntervaloEstadia>& estadias,
                                            const QDateTime& desde, const QDateTime& hasta);

// The stays that touch the range: invoices other than monthly payments (annulled ones too:
// the vehicle was there) and the stays still inside, which last until `ahora`. Dates and times
// are the lot's wall-clock readings (no time zone). An invoice keeps the operating day as its
// entry date: when its entry time is then after its exit on the same day, the vehicle entered
// the evening before.
std::vector<IntervaloEstadia> leerIntervalos(db::Conexion& conexion, const QDateTime& desde,
                                             const QDateTime& hasta, const QDateTime& ahora);

} // namespace est
