#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace est {
class Avisos;
}

// Date, text and number utilities shared by the whole program.
namespace est::lib {

// Accounting period names: 0 "Inicial", 1-12 the months, 13 "Cierres"; other numbers give
// an empty text.
QString NombreMes(int numero);
// "Marzo 5 de 2024".
QString FechaLarga(const QDate& fecha);
// mm/dd/yyyy: the form in which dates travel as text to the database.
QString FechaSQL(const QDate& fecha);
// dd/mm/yyyy: the short date format shown and typed everywhere.
QString FechaCorta(const QDate& fecha);
// Reads dd/mm/yyyy (one- or two-digit day and month); an invalid QDate when it is not a date.
QDate LeerFechaCorta(const QString& texto);
// The rightmost `ancho` characters of zeros followed by the digits of n: (7, 3) gives 007,
// (1234, 3) gives 234.
QString CerosIzquierda(qlonglong n, int ancho);
int DiasMes(int mes, int ano);
QDate UltimoDiaMes(int mes, int ano);
QDate PrimerDiaMes(int mes, int ano);
inline int DiaDe(const QDate& f) {
    return f.day();
}
inline int MesDe(const QDate& f) {
    return f.month();
}
inline int AnoDe(const QDate& f) {
    return f.year();
}
QString Izquierda(const QString& texto, int n);
QString Derecha(const QString& texto, int n);
// 1-based position of the n-th occurrence of c; length + 1 when there are fewer.
int PosicionN(QChar c, const QString& texto, int n);
int ContarCaracter(const QString& texto, QChar c);
// The k-th (1-based) piece of the text split at the delimiter. A k beyond the last piece
// shows "Número de Campo No Existe" and gives an empty text.
QString ExtraerCampo(const QString& texto, int k, QChar delimitador, Avisos& avisos);

// Rounding half away from zero, in cascade from two decimals down to `lugares` decimals (2, 1,
// 0, -1 or -2; any other number leaves the amount as it is): 0.445 gives 0.45 at 2 and 0.5
// at 1. Money is held as Dinero (Dinero.h); this serves counts of time and old figures.
double Redondear(int lugares, double monto);
// Rounding of an invoice total to whole pesos, half to even.
double RedondearPar(double monto);

// "15:20:05" gives "03:20:05 p.m."; hours up to 12 keep their digits with "a.m.".
QString Hora12(const QString& hora);
// Spanish words of 0-999, each word followed by one blank except VEINTI/VEINTE.
QString cientos(int n);

// Formats a number with a display mask made of '#', '0', ',' and '.', like "###,###,##0.00":
// "," anywhere in the integer part groups thousands with ","; the decimal point is ".";
// rounding is half away from zero.
QString FormatearNumero(double valor, const QString& mascara);
// "$" and an amount for people to read: whole pesos without decimals ("$1,230"), any other
// amount with two ("$92.50").
QString Pesos(double valor);
// An amount rounded to cents exactly as a display mask with two decimals rounds it (half away
// from zero): the figure a caption shows, kept as a number.
double RedondearCentavos(double monto);
// Reads a caption back as a number: its "," are removed first.
double LeerNumero(const QString& texto, bool* ok = nullptr);

// Starts a program without a shell, detached, in the given folder.
bool Ejecutar(const QString& programa, const QStringList& parametros, const QString& carpeta = {});

} // namespace est::lib
