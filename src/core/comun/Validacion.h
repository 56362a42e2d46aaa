#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The checks of the values that reach a rule from outside (a window, the command line, an
// imported file), made at the rule's entry so that no route skips them. Each returns the
// operator's refusal, in Spanish and naming the value, or nothing when the value is admitted.
// A refused value writes nothing.
namespace est::validacion {

// The largest amount of money any rule takes: a thousand million pesos.
constexpr double kMontoMaximo = 1e9;
// The longest contract: ten years.
constexpr int kDiasMaximoContrato = 3660;
// How far from today the operating day may be set.
constexpr int kDiasMaximoDiaOperativo = 366;

// An amount in pesos: finite, within [minimo, maximo], to the cent at most.
std::optional<QString> monto(double valor, const QString& nombre, double minimo = 0,
                             double maximo = kMontoMaximo);
// A discount: an amount between 0 and what is charged.
std::optional<QString> descuento(double valor, double cobrado);
// The amount received: an amount not below what is to be paid.
std::optional<QString> recibido(double valor, double aPagar);
// A stay: the exit not before the entry and at most `maximoDias` days long (0: no maximum).
std::optional<QString> estadia(const QDateTime& entrada, const QDateTime& salida, int maximoDias);
// A monthly contract: a positive value and a term from `inicio` to `fin` of at most ten years.
std::optional<QString> contrato(double valor, const QDate& inicio, const QDate& fin);
// The operating day as typed (dd/mm/aaaa): a real date, within a year of `hoy`.
std::optional<QString> diaOperativo(const QString& texto, const QDate& hoy);

} // namespace est::validacion
