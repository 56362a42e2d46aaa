#include "report/Expresiones.h"

#include "core/comun/Lib.h"
#include "core/comun/Moneda.h"

#include <QDateTime>
#include <QRegularExpression>

namespace est::report {

namespace {

// Splits the arguments of a function at the commas that are outside quotes and brackets.
QStringList argumentos(const QString& s) {
    QStringList r;
    int nivel = 0;
    bool comillas = false;
    QString actual;
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            comillas = !comillas;
        } else if (!comillas && (c == QLatin1Char('(') || c == QLatin1Char('<'))) {
            ++nivel;
        } else if (!comillas && (c == QLatin1Char(')') || c == QLatin1Char('>'))) {
            --nivel;
        } else if (!comillas && nivel == 0 && c == QLatin1Char(',')) {
            r.append(actual.trimmed());
            actual.clear();
            continue;
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty()) {
        r.append(actual.trimmed());
    }
    return r;
}

bool esNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString formatoNumero(double v, const QString& cadena) {
    if (cadena.isEmpty()) {
        return QString::number(v, 'g', 15);
    }
    static const QRegularExpression delphi(QStringLiteral("^%(-?\\d*)(?:\\.(\\d+))?([nfdgem])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = delphi.match(cadena.trimmed());
    if (!m.hasMatch()) {
        return lib::FormatearNumero(v, cadena); // a mask such as #,##0.00
    }
    const QChar tipo = m.captured(3).at(0).toLower();
    const int decimales = m.captured(2).isEmpty() ? 2 : m.captured(2).toInt();
    const QString ceros =
        decimales > 0 ? QStringLiteral(".") + QString(decimales, QLatin1Char('0')) : QString();
    switch (tipo.unicode()) {
    case 'n':
        return lib::FormatearNumero(v, QStringLiteral("#,##0") + ceros);
    case 'm': // money: the format of every printed amount
        return lib::Moneda(v, decimales);
    case 'f':
        return lib::FormatearNumero(v, QStringLiteral("0") + ceros);
    case 'd':
        return lib::FormatearNumero(v, QStringLiteral("0"));
    case 'e':
        return QString::number(v, 'e', decimales);
    default:
        return QString::number(v, 'g', 15);
    }
}

// Date and time tokens of the template format: "mm" right after an hour or right before
// seconds means minutes, as "nn" always does.
QString formatoFecha(const QDateTime& f, const QString& cadena) {
    static const QRegularExpression fichas(
        QStringLiteral("am/pm|ampm|yyyy|yy|mmmm|mm|m|nn|n|dd|d|hh|h|ss|s|."),
        QRegularExpression::CaseInsensitiveOption);
    QStringList t;
    for (auto it = fichas.globalMatch(cadena); it.hasNext();) {
        t.append(it.next().captured(0));
    }
    const auto es = [&](qsizetype i, std::initializer_list<const char*> nombres) {
        if (i < 0 || i >= t.size()) {
            return false;
        }
        for (const char* n : nombres) {
            if (t[i].compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    };
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QString k = t[i].toLower();
        const bool minutos = es(i - 2, {"h", "hh"}) || es(i + 2, {"s", "ss"});
        if (k == QLatin1String("am/pm") || k == QLatin1String("ampm")) {
            r += f.time().hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
        } else if (k == QLatin1String("yyyy")) {
            r += QString::number(f.date().year());
        } else if (k == QLatin1String("yy")) {
            r += lib::CerosIzquierda(f.date().year() % 100, 2);
        } else if (k == QLatin1String("mmmm")) {
            r += lib::NombreMes(f.date().month());
        } else if (k == QLatin1String("nn") || (k == QLatin1String("mm") && minutos)) {
            r += lib::CerosIzquierda(f.time().minute(), 2);
        } else if (k == QLatin1String("n") || (k == QLatin1String("m") && minutos)) {
            r += QString::number(f.time().minute());
        } else if (k == QLatin1String("mm")) {
            r += lib::CerosIzquierda(f.date().month(), 2);
        } else if (k == QLatin1String("m")) {
            r += QString::number(f.date().month());
        } else if (k == QLatin1String("dd")) {
            r += lib::CerosIzquierda(f.date().day(), 2);
        } else if (k == QLatin1String("d")) {
            r += QString::number(f.date().day());
        } else if (k == QLatin1String("hh")) {
            r += lib::CerosIzquierda(f.time().hour(), 2);
        } else if (k == QLatin1String("h")) {
            r += QString::number(f.time().hour());
        } else if (k == QLatin1String("ss")) {
            r += lib::CerosIzquierda(f.time().second(), 2);
        } else if (k == QLatin1String("s")) {
            r += QString::number(f.time().second());
        } else {
            r += t[i];
        }
    }
    return r;
}

// Splits at the + and - that stand between terms (outside quotes, brackets and parentheses).
bool partirTerminos(const QString& s, QStringList& terminos, QString& signos) {
    int nivel = 0;
    bool comillas = false;
    QString actual;
    QChar signo = QLatin1Char('+');
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            comillas = !comillas;
        } else if (!comillas && (c == QLatin1Char('(') || c == QLatin1Char('<'))) {
            ++nivel;
        } else if (!comillas && (c == QLatin1Char(')') || c == QLatin1Char('>'))) {
            --nivel;
        } else if (!comillas && nivel == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-')) &&
                   !actual.trimmed().isEmpty()) {
            terminos.append(actual.trimmed());
            signos += signo;
            signo = c;
            actual.clear();
            continue;
        }
        actual += c;
    }
    terminos.append(actual.trimmed());
    signos += signo;
    return terminos.size() > 1;
}

} // namespace

Expresion compilarExpresion(const QString& fuente) {
    const QString s = fuente.trimmed();
    Expresion e;
    e.texto = s;
    QStringList terminos;
    if (partirTerminos(s, terminos, e.signos)) {
        e.tipo = Expresion::Tipo::Aritmetica;
        for (const QString& t : terminos) {
            e.terminos.push_back(compilarExpresion(t));
        }
        return e;
    }
    static const QHash<QString, Expresion::Tipo> sistema = {
        {QStringLiteral("page#"), Expresion::Tipo::Pagina},
        {QStringLiteral("page"), Expresion::Tipo::Pagina},
        {QStringLiteral("totalpages#"), Expresion::Tipo::TotalPaginas},
        {QStringLiteral("totalpages"), Expresion::Tipo::TotalPaginas},
        {QStringLiteral("date"), Expresion::Tipo::Fecha},
        {QStringLiteral("time"), Expresion::Tipo::Hora},
        {QStringLiteral("line#"), Expresion::Tipo::Linea},
        {QStringLiteral("line"), Expresion::Tipo::Linea},
    };
    bool numero = false;
    s.toDouble(&numero);
    if (numero) {
        return e; // a number stands for itself
    }
    if (const auto t = sistema.constFind(s.toLower()); t != sistema.constEnd()) {
        e.tipo = *t;
        return e;
    }
    static const QRegularExpression funcion(QStringLiteral("^(SUM|COUNT)\\s*\\((.*)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression campo(
        QStringLiteral("^<?\\s*([A-Za-z_][\\w]*)\\s*\\.\\s*\"([^\"]*)\"\\s*>?$"));
    static const QRegularExpression variable(QStringLiteral("^<?\\s*([A-Za-z_][\\w]*)\\s*>?$"));
    if (const auto m = funcion.match(s); m.hasMatch()) {
        const QStringList args = argumentos(m.captured(2));
        if (m.captured(1).toUpper() == QLatin1String("SUM") && !args.isEmpty()) {
            e.tipo = Expresion::Tipo::Suma;
            e.argumento = std::make_shared<Expresion>(compilarExpresion(args[0]));
            e.banda = args.value(1);
        } else {
            e.tipo = Expresion::Tipo::Cuenta;
            e.banda = args.value(0);
        }
    } else if (const auto mc = campo.match(s); mc.hasMatch()) {
        e.tipo = Expresion::Tipo::Campo;
        e.conjunto = mc.captured(1);
        e.campo = mc.captured(2);
    } else if (const auto mv = variable.match(s); mv.hasMatch()) {
        e.tipo = Expresion::Tipo::Variable;
        e.texto = mv.captured(1);
    } else {
        e.tipo = Expresion::Tipo::Desconocida;
    }
    return e;
}

namespace {
Expresion literalDe(const QString& texto) {
    Expresion e;
    e.texto = texto;
    return e;
}
} // namespace

TextoCompilado compilarTexto(const QString& texto) {
    TextoCompilado r;
    QString literal;
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto[i] != QLatin1Char('[')) {
            literal += texto[i++];
            continue;
        }
        // the matching ']' skips quoted text and nested brackets
        int nivel = 0;
        bool comillas = false;
        qsizetype j = i;
        for (; j < texto.size(); ++j) {
            const QChar c = texto[j];
            if (c == QLatin1Char('"')) {
                comillas = !comillas;
            } else if (!comillas && c == QLatin1Char('[')) {
                ++nivel;
            } else if (!comillas && c == QLatin1Char(']') && --nivel == 0) {
                break;
            }
        }
        if (j >= texto.size()) {
            literal += texto.mid(i);
            break;
        }
        if (!literal.isEmpty()) {
            r.push_back(literalDe(literal));
            literal.clear();
        }
        r.push_back(compilarExpresion(texto.mid(i + 1, j - i - 1)));
        i = j + 1;
    }
    if (!literal.isEmpty()) {
        r.push_back(literalDe(literal));
    }
    return r;
}

QString textoDeValor(const QVariant& valor, TipoFormato formato, const QString& cadena) {
    if (!valor.isValid() || valor.isNull()) {
        return {};
    }
    const int tipo = valor.typeId();
    const bool esFecha =
        tipo == QMetaType::QDateTime || tipo == QMetaType::QDate || tipo == QMetaType::QTime;
    if (esFecha) {
        const QDateTime f = tipo == QMetaType::QDate ? valor.toDate().startOfDay()
                            : tipo == QMetaType::QTime
                                ? QDateTime(QDate(1899, 12, 30), valor.toTime())
                                : valor.toDateTime();
        if (formato == TipoFormato::Fecha && !cadena.isEmpty()) {
            return formatoFecha(f, cadena);
        }
        if (tipo == QMetaType::QTime) {
            return f.time().toString(QStringLiteral("HH:mm:ss"));
        }
        return f.time() == QTime(0, 0)
                   ? lib::FechaCorta(f.date())
                   : lib::FechaCorta(f.date()) + f.toString(QStringLiteral(" HH:mm:ss"));
    }
    if (formato == TipoFormato::Numero) {
        bool ok = esNumero(valor);
        const double v = ok ? valor.toDouble() : valor.toString().trimmed().toDouble(&ok);
        if (ok) {
            return formatoNumero(v, cadena);
        }
    }
    if (esNumero(valor)) {
        return QString::number(valor.toDouble(), 'g', 15);
    }
    return valor.toString();
}

} // namespace est::report
