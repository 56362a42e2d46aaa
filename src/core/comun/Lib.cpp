#include "core/comun/Lib.h"

#include "core/comun/Avisos.h"

#include <QProcess>
#include <cmath>

namespace est::lib {

QString NombreMes(int numero) {
    static const char* const kNombres[] = {
        "Inicial", "Enero",  "Febrero",    "Marzo",   "Abril",     "Mayo",      "Junio",
        "Julio",   "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre", "Cierres"};
    if (numero < 0 || numero > 13) {
        return {};
    }
    return QString::fromLatin1(kNombres[numero]);
}

QString FechaLarga(const QDate& fecha) {
    return NombreMes(fecha.month()) + QLatin1Char(' ') + QString::number(fecha.day()) +
           QStringLiteral(" de ") + QString::number(fecha.year());
}

QString FechaSQL(const QDate& fecha) {
    return fecha.toString(QStringLiteral("MM/dd/yyyy"));
}

QString FechaCorta(const QDate& fecha) {
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate LeerFechaCorta(const QString& texto) {
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3) {
        return {};
    }
    bool okD = false, okM = false, okA = false;
    const int d = partes[0].toInt(&okD);
    const int m = partes[1].toInt(&okM);
    const int a = partes[2].toInt(&okA);
    if (!okD || !okM || !okA || partes[2].size() != 4) {
        return {};
    }
    return QDate(a, m, d);
}

QString CerosIzquierda(qlonglong n, int ancho) {
    return Derecha(QString(ancho, QLatin1Char('0')) + QString::number(n), ancho);
}

int DiasMes(int mes, int ano) {
    switch (mes) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        return QDate::isLeapYear(ano) ? 29 : 28;
    default:
        return 30;
    }
}

QDate UltimoDiaMes(int mes, int ano) {
    return QDate(ano, mes, DiasMes(mes, ano));
}
QDate PrimerDiaMes(int mes, int ano) {
    return QDate(ano, mes, 1);
}

QString Izquierda(const QString& texto, int n) {
    return texto.left(std::max(n, 0));
}
QString Derecha(const QString& texto, int n) {
    return texto.right(std::max(n, 0));
}

int PosicionN(QChar c, const QString& texto, int n) {
    int vistos = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == c && ++vistos == n) {
            return static_cast<int>(i) + 1;
        }
    }
    return static_cast<int>(texto.size()) + 1;
}

int ContarCaracter(const QString& texto, QChar c) {
    return static_cast<int>(texto.count(c));
}

QString ExtraerCampo(const QString& texto, int k, QChar delimitador, Avisos& avisos) {
    const QStringList piezas = texto.split(delimitador);
    if (k < 1 || k > piezas.size()) {
        avisos.error(QStringLiteral("Número de Campo No Existe"));
        return {};
    }
    return piezas.at(k - 1);
}

double Redondear(int lugares, double monto) {
    const double s = monto >= 0 ? 1.0 : -1.0;
    const double r2 = std::trunc((monto + 0.005 * s) * 100.0) / 100.0;
    const double r1 = std::trunc((r2 + 0.05 * s) * 10.0) / 10.0;
    const double r0 = std::trunc(r1 + 0.5 * s);
    const double rm1 = std::trunc((r0 + 5.0 * s) / 10.0) * 10.0;
    const double rm2 = std::trunc((rm1 + 50.0 * s) / 100.0) * 100.0;
    switch (lugares) {
    case 2:
        return r2;
    case 1:
        return r1;
    case 0:
        return r0;
    case -1:
        return rm1;
    case -2:
        return rm2;
    default:
        return monto;
    }
}

double RedondearPar(double monto) {
    return std::nearbyint(monto);
}

QString Hora12(const QString& hora) {
    const QString hh = hora.mid(0, 2);
    const int h = hh.toInt();
    const QString resto = hora.mid(2, 6); // ":mm:ss"
    if (h >= 13 && h <= 24) {
        return CerosIzquierda(h - 12, 2) + resto + QStringLiteral(" p.m.");
    }
    return hh + resto + QStringLiteral(" a.m.");
}

QString cientos(int n) {
    static const char* const kCentenas[] = {"",
                                            "CIENTO ",
                                            "DOSCIENTOS ",
                                            "TRESCIENTOS ",
                                            "CUATROCIENTOS ",
                                            "QUINIENTOS ",
                                            "SEISCIENTOS ",
                                            "SETECIENTOS ",
                                            "OCHOCIENTOS ",
                                            "NOVECIENTOS "};
    static const char* const kDiez[] = {"DIEZ ",      "ONCE ",      "DOCE ",      "TRECE ",
                                        "CATORCE ",   "QUINCE ",    "DIECISEIS ", "DIECISIETE ",
                                        "DIECIOCHO ", "DIECINUEVE "};
    static const char* const kDecenas[] = {"",          "",           "",         "TREINTA ",
                                           "CUARENTA ", "CINCUENTA ", "SESENTA ", "SETENTA ",
                                           "OCHENTA ",  "NOVENTA "};
    static const char* const kUnidades[] = {"",       "UN ",   "DOS ",   "TRES ", "CUATRO ",
                                            "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE "};
    if (n < 0 || n > 999) {
        return {};
    }
    const int h = n / 100, t = (n % 100) / 10, u = n % 10;
    QString r;
    if (h == 1) {
        r += n == 100 ? QStringLiteral("CIEN ") : QStringLiteral("CIENTO ");
    } else {
        r += QString::fromLatin1(kCentenas[h]);
    }
    if (t == 1) {
        return r + QString::fromLatin1(kDiez[u]);
    }
    if (t == 2) {
        r += u != 0 ? QStringLiteral("VEINTI") : QStringLiteral("VEINTE");
    } else {
        r += QString::fromLatin1(kDecenas[t]);
    }
    if (u != 0 && t >= 3) {
        r += QStringLiteral("Y ");
    }
    return r + QString::fromLatin1(kUnidades[u]);
}

QString FormatearNumero(double valor, const QString& mascara) {
    const qsizetype punto = mascara.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? mascara : mascara.left(punto);
    const int decimales = punto < 0 ? 0 : static_cast<int>(mascara.size() - punto - 1);
    const bool agrupar = entera.contains(QLatin1Char(','));
    const int minimoEnteros = static_cast<int>(entera.count(QLatin1Char('0')));

    double escala = std::pow(10.0, decimales);
    // Half away from zero on the decimal value; the tiny bias absorbs binary representation
    // error (2.675 is stored as 2.67499999...).
    const double absoluto = std::floor(std::fabs(valor) * escala + 0.5 + 1e-7) / escala;
    QString digitos = QString::number(absoluto, 'f', decimales);
    QString parteEntera = decimales > 0 ? digitos.left(digitos.indexOf(QLatin1Char('.'))) : digitos;
    const QString parteDecimal =
        decimales > 0 ? digitos.mid(digitos.indexOf(QLatin1Char('.')) + 1) : QString();
    if (parteEntera == QLatin1String("0") && minimoEnteros == 0) {
        parteEntera.clear();
    }
    while (parteEntera.size() < minimoEnteros) {
        parteEntera.prepend(QLatin1Char('0'));
    }
    if (agrupar) {
        for (qsizetype i = parteEntera.size() - 3; i > 0; i -= 3) {
            parteEntera.insert(i, QLatin1Char(','));
        }
    }
    QString r = parteEntera;
    if (decimales > 0) {
        r += QLatin1Char('.') + parteDecimal;
    }
    const bool cero = absoluto == 0.0;
    return (valor < 0 && !cero ? QStringLiteral("-") : QString()) + r;
}

QString Pesos(double valor) {
    return QLatin1Char('$') + FormatearNumero(valor, valor == std::floor(valor)
                                                         ? QStringLiteral("##,###,##0")
                                                         : QStringLiteral("##,###,##0.00"));
}

double RedondearCentavos(double monto) {
    // The same arithmetic as FormatearNumero with two decimals, bias included.
    const double absoluto = std::floor(std::fabs(monto) * 100.0 + 0.5 + 1e-7) / 100.0;
    return monto < 0 && absoluto != 0.0 ? -absoluto : absoluto;
}

double LeerNumero(const QString& texto, bool* ok) {
    QString limpio = texto;
    limpio.remove(QLatin1Char(','));
    return limpio.trimmed().toDouble(ok);
}

bool Ejecutar(const QString& programa, const QStringList& parametros, const QString& carpeta) {
    return QProcess::startDetached(programa, parametros, carpeta);
}

} // namespace est::lib
