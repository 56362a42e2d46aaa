#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace est {

namespace db {
class Conexion;
}

// The ticket code that ties an open stay, its invoice and its printed ticket:
// Y*360, M*30 and D written one after the other (joined, not added), then hhmmss, "-" and the
// cashier's code. 15/03/2024 14:05:09 by cashier C1 gives 7286409015140509-C1.
QString componerCodigoVerificacion(const QDate& diaOperativo, const QString& hora,
                                   const QString& codigoCajero);

// The entry time a ticket code carries (its six digits before the first "-"), invalid when it
// has none. It keeps the seconds that the stored entry time (hh:mm) drops.
QTime horaDeCodigoVerificacion(const QString& verifi);

// The same with the cashier's code read from CAJERO (empty when the id has no row).
QString CodigoVerificacionCajero(db::Conexion& conexion, const QDate& diaOperativo,
                                 const QString& cajeroId, const QString& hora);

} // namespace est
