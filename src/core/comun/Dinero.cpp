#include "core/comun/Dinero.h"

#include <cmath>

namespace est {

qint64 dividirRedondeando(qint64 n, qint64 d) {
    const qint64 q = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

Dinero Dinero::desdeDouble(double pesos) {
    // The same arithmetic as a two-decimal display mask, bias included.
    const double absoluto = std::floor(std::fabs(pesos) * 100.0 + 0.5 + 1e-7);
    const auto c = static_cast<qint64>(absoluto);
    return Dinero(pesos < 0 ? -c : c);
}

double Dinero::aDouble() const {
    // Dividing the exact integer by 100 gives the double nearest to the decimal figure.
    return static_cast<double>(c_) / 100.0;
}

double restaAlCentavo(double a, double b) {
    return (Dinero::desdeDouble(a) - Dinero::desdeDouble(b)).aDouble();
}

Dinero Dinero::redondeadoAPesosPar() const {
    const qint64 signo = c_ < 0 ? -1 : 1;
    const qint64 a = c_ * signo;
    qint64 pesos = a / 100;
    const qint64 resto = a % 100;
    if (resto > 50 || (resto == 50 && pesos % 2 != 0)) {
        ++pesos;
    }
    return Dinero(signo * pesos * 100);
}

} // namespace est
