#pragma once

#include <QtGlobal>
#include <compare>

namespace est {

// An amount of Colombian pesos held exactly, in whole centavos. Every figure of an invoice,
// a payment, a closing or a posting is computed with it; a double exists only where a
// DOUBLE PRECISION column is read or written (desdeDouble / aDouble), rounded to the cent there.
// Roundings are named: a charge the lot rounds goes to whole pesos half to even
// (redondeadoAPesosPar); a tax goes to the cent half away from zero (VAT module, Iva.h).
class Dinero {
public:
    constexpr Dinero() = default;
    static constexpr Dinero centavos(qint64 c) { return Dinero(c); }
    static constexpr Dinero pesos(qint64 p) { return Dinero(p * 100); }
    // A value read from a DOUBLE PRECISION column or a caption, to the nearest cent, half away
    // from zero; the binary error of a stored decimal (2.675 kept as 2.67499...) is absorbed,
    // so the cent is the one a two-decimal display mask shows.
    static Dinero desdeDouble(double pesos);

    constexpr qint64 enCentavos() const { return c_; }
    // The value to write to a DOUBLE PRECISION column: pesos with the cents exact to the last
    // decimal digit (the nearest double of the two-decimal figure).
    double aDouble() const;

    // Whole pesos, half to even (the rounding of a charge: 3,034.50 is 3,034; 3,035.50 is
    // 3,036).
    Dinero redondeadoAPesosPar() const;

    constexpr Dinero operator-() const { return Dinero(-c_); }
    constexpr Dinero& operator+=(Dinero o) {
        c_ += o.c_;
        return *this;
    }
    constexpr Dinero& operator-=(Dinero o) {
        c_ -= o.c_;
        return *this;
    }
    friend constexpr Dinero operator+(Dinero a, Dinero b) { return a += b; }
    friend constexpr Dinero operator-(Dinero a, Dinero b) { return a -= b; }
    friend constexpr Dinero operator*(Dinero a, qint64 n) { return Dinero(a.c_ * n); }
    friend constexpr Dinero operator*(qint64 n, Dinero a) { return Dinero(a.c_ * n); }
    friend constexpr bool operator==(Dinero, Dinero) = default;
    friend constexpr auto operator<=>(Dinero, Dinero) = default;

private:
    constexpr explicit Dinero(qint64 c) : c_(c) {}
    qint64 c_ = 0;
};

// n / d rounded to the nearest integer, half away from zero (d > 0).
qint64 dividirRedondeando(qint64 n, qint64 d);

// a - b of two amounts held as doubles (a column, a caption), each to the cent, subtracted in
// centavos: the two-decimal difference with no binary remainder (3,034 - 0.10 is 3,033.90).
double restaAlCentavo(double a, double b);

} // namespace est
