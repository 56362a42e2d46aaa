/*
 * Bounds for a few numeric settings of VARIOS: limiteDe finds a key's entry, valorNoAdmitido
 * checks a text against it and returns the refusal message, and valorUtil falls back to the
 * entry's default with a warning. Keys not in the table are never checked.
 */
#include "LimitesVarios.h"

#include "Avisos.h"

#include <QDebug>
#include <cmath>

namespace est::limites {

namespace {

// Minutes of the minimum time and fractions, percent of VAT, pesos of the additional service,
// seconds of the electronic-invoice service's wait.
constexpr Limite kLimites[] = {
    {"GTiempoMin", 0, 1440, false, "1"}, {"GFracMin", 0, 1440, true, "10"},
    {"GSegFrac", 0, 59, true, ""},       {"GPorciva", 0, 100, false, "0"},
    {"GVlrServAdc", 0, 1e9, true, "0"},  {"GTIEMPOFEL", 1, 600, true, "60"},
};

} // namespace

// Returns a pointer into the static table, valid for the whole run; unknown keys give nullptr.
const Limite* limiteDe(const QString& clave) {
    for (const auto& l : kLimites) {
        if (clave.compare(QLatin1String(l.clave), Qt::CaseInsensitive) == 0) {
            return &l;
        }
    }
    return nullptr;
}

std::optional<QString> valorNoAdmitido(const QString& clave, const QString& valor, Rigor rigor) {
    const Limite* l = limiteDe(clave);
    const QString texto = valor.trimmed();
    // Unknown keys and blank values are always admitted.
    if (!l || texto.isEmpty()) {
        return std::nullopt;
    }
    bool esNumero = false;
    const double n = texto.toDouble(&esNumero);
    // isfinite keeps infinities and NaN out of range.
    const bool enRango = std::isfinite(n) && n >= l->minimo && n <= l->maximo;
    // SoloNumeros lets non-numeric text through and only range-checks numbers, ignoring the
    // integer flag; the strict rule needs a number in range, and a whole one when flagged. "10.5"
    // for GFracMin passes SoloNumeros but is refused strictly.
    const bool admitido = rigor == Rigor::SoloNumeros
                              ? !esNumero || enRango
                              : esNumero && enRango && (!l->entero || n == std::floor(n));
    if (admitido) {
        return std::nullopt;
    }
    // Only the first 20 characters of the value are quoted; bounds print without decimals, so
    // GVlrServAdc's upper bound reads 1000000000.
    return QStringLiteral("El valor \"%1\" no es válido para %2: debe ser un número %3entre %4 "
                          "y %5")
        .arg(texto.left(20), QString::fromLatin1(l->clave),
             l->entero ? QStringLiteral("entero ") : QString(), QString::number(l->minimo, 'f', 0),
             QString::number(l->maximo, 'f', 0));
}

QString valorUtil(const QString& clave, const QString& valor, Avisos* avisos) {
    const auto motivo = valorNoAdmitido(clave, valor);
    if (!motivo) {
        return valor;
    }
    // A message exists only when limiteDe found an entry, so this lookup is not null; GSegFrac's
    // empty default is reported as "un valor vacío".
    const QString porDefecto = QString::fromLatin1(limiteDe(clave)->porDefecto);
    const QString texto = *motivo + QStringLiteral(". Se usa ") +
                          (porDefecto.isEmpty() ? QStringLiteral("un valor vacío") : porDefecto);
    if (avisos) {
        avisos->advertencia(texto);
    } else {
        qWarning().noquote() << texto;
    }
    return porDefecto;
}

} // namespace est::limites
