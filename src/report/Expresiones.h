#pragma once

#include "report/Plantilla.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace est::report {

// One piece of a memo's text: literal text or one bracketed expression.
struct Expresion {
    enum class Tipo {
        Literal,
        Variable,     // [nombre]
        Campo,        // [Datos."campo"] or [<Datos."campo">]
        Pagina,       // [Page#]
        TotalPaginas, // [TotalPages#]
        Fecha,        // [Date]
        Hora,         // [Time]
        Linea,        // [Line#]: row number within the data band
        Suma,         // [SUM(<Datos."valor">, MasterData1)]
        Cuenta,       // [COUNT(MasterData1)]
        Aritmetica,   // terms joined by + and -, left to right
        Desconocida,  // outside the subset: prints nothing
    };
    Tipo tipo = Tipo::Literal;
    QString texto;    // literal text, variable name, or the source of an unknown expression
    QString conjunto; // Campo
    QString campo;
    std::shared_ptr<Expresion> argumento; // Suma
    QString banda;                        // Suma, Cuenta: the data band counted
    std::vector<Expresion> terminos;      // Aritmetica
    QString signos;                       // Aritmetica: '+' or '-' before each term
};

using TextoCompilado = std::vector<Expresion>;

// Splits a memo text into literals and expressions.
TextoCompilado compilarTexto(const QString& texto);
Expresion compilarExpresion(const QString& fuente);

// The text of a value after a memo's display format. Numbers: "%2.2n" (thousands grouped),
// "%2.2m" (money, "$8,000.00"), "%2.2f", "%d", "%g", or a mask of '#', '0', ',' and '.'; dates: d,
// dd, m, mm, yy, yyyy, h, hh, nn, ss and am/pm. Without a format: numbers in their shortest form,
// dates dd/mm/yyyy.
QString textoDeValor(const QVariant& valor, TipoFormato formato, const QString& cadena);

} // namespace est::report
