#pragma once

#include "core/comun/Dinero.h"

#include <QString>
#include <optional>

namespace est {

// An amount in pesos as a Colombian cashier writes it, on the command line or in a window:
//   - digits alone ("100000"), or thousands separated by dots, each dot followed by exactly
//     three digits and the first group of one to three ("100.000", "1.250.000");
//   - centavos after one comma, one or two digits ("150.000,50", "99,5" = 99.50);
//   - a leading "$" and a minus sign are admitted (the caller's range check refuses a negative).
// Anything else is refused, and so is what could be read two ways: "100,000" (a comma before
// three digits reads as thousands to some and as centavos to others) and "150000.50" (a dot
// that is not a thousands separator). `que` names the amount in the message ("la base de caja").
struct LecturaPesos {
    std::optional<Dinero> monto;
    QString error; // Spanish, for the operator, when `monto` is empty
};
LecturaPesos leerPesos(const QString& texto, const QString& que);

} // namespace est
