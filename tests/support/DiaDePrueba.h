#pragma once

#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include <QDate>
#include <QString>

namespace est::pruebas {

// The cashier of the seeded day (code and password as typed at sign-in).
inline const QString kCajeroDia = QStringLiteral("C1");
inline const QString kClaveCajeroDia = QStringLiteral("CAJA1");

// What the seeded day holds, counted by hand from the steps of sembrarDia.
struct DiaSembrado {
    QDate dia;
    int facturasFE = 4;   // two plain, one with a discount, one annulled
    int facturasCero = 1; // a stay within the minimum time: the "00" series
    int dentro = 2;       // vehicles still inside
    QString cufe;         // of the invoice the provider accepted
};

// A working day as the billing leaves it, made through the program's own operations: a
// cashier with password, a vehicle type of 2,000 pesos per hour (minimum time 15 minutes,
// prices without VAT), seven vehicles with owner and brand, all entered at 08:00; exits at
// 10:00 of two plain stays, one with a 500-peso discount and one annulled; a stay of 10
// minutes billed at 0; an electronic invoice accepted with its CUFE; two vehicles inside.
// Printing is off (text receipts, never sent to a printer).
DiaSembrado sembrarDia(TGlobalPar& global, RelojFijo& reloj, const QDate& dia);

} // namespace est::pruebas
