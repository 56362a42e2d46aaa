#pragma once

#include <QString>

namespace est::lib {

// The money format of every printed document and of the operator's feedback: "$", thousands
// with ",", the decimals given, rounding half away from zero ("$8,000.00", "$0.00",
// "-$1,500.50").
QString Moneda(double valor, int decimales = 2);

} // namespace est::lib
