#pragma once

#include "core/ajustes/Ajuste.h"

#include <QString>
#include <optional>

namespace est {

class Avisos;

// The values the numeric settings of the table admit (their range; whole numbers for an
// integer setting). A value that is not a number, not finite (nan, inf) or outside its range
// would turn a rule upside down: a "nan" minimum time makes every stay free, a huge VAT rate
// overflows a bill, a wait of millions of seconds never ends.
namespace limites {

// The setting of the table with a range (names compared without case), or null for one
// without.
const DescriptorAjuste* limiteDe(const QString& clave);

// Why `valor` cannot be stored under `clave`, naming the setting; nothing when it can (an
// empty value, a setting without limits, or a number within them). `Estricto` also refuses a
// text that is not a number, or not a whole one where one is expected (the command line);
// `SoloNumeros` refuses only numbers that are not finite or out of range, and leaves other
// texts to the checks of the parameters window, which warn and save them as typed.
enum class Rigor { Estricto, SoloNumeros };
std::optional<QString> valorNoAdmitido(const QString& clave, const QString& valor,
                                       Rigor rigor = Rigor::Estricto);

// What a reader uses: `valor` when admitted, else the setting's default after saying which
// setting is wrong (through `avisos` when given, else in the program's log).
QString valorUtil(const QString& clave, const QString& valor, Avisos* avisos);

// Says that a setting was read as its default because its stored value is unusable: to the
// operator through `avisos` when given (which also logs it), else in the technician's log.
void avisarRevertido(const QString& texto, Avisos* avisos);

} // namespace limites
} // namespace est
