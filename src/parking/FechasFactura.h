#pragma once

#include <QString>
#include <optional>

namespace est {

struct EstadiaActual;

// Why the dates and times of a stay cannot go on an invoice (a date that does not exist, an
// hour such as 25:99), or nothing when all four are real. The invoice, its receipt and its
// electronic document carry these texts as they are, so an impossible one is refused before
// anything is written.
std::optional<QString> fechasNoFacturables(const EstadiaActual& estadia);

} // namespace est
