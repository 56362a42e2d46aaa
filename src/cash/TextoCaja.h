#pragma once

#include "core/comun/Dinero.h"

#include <QString>

namespace est {

class ImpresionTexto;
class Reloj;

// The amount field of the cash reports: "$" against the amount in "##,###,###.00" (no digit
// before the point under 1: 0 is "$.00"), right-aligned in 20 characters, keeping only the
// last 20 when longer.
QString CampoMonto(double monto);
// The same composition cut to its last 13 characters ("FORMA DE PAGO" line).
QString CampoMontoCorto(double monto);
// The same composition in a field of `ancho` characters (the sales report's columns of 17).
QString CampoMontoAncho(double monto, int ancho);
// Label, one blank, amount field.
void lineaMonto(ImpresionTexto& impresion, const QString& etiqueta, double monto);
// The same for exact amounts.
QString CampoMonto(Dinero monto);
QString CampoMontoCorto(Dinero monto);
QString CampoMontoAncho(Dinero monto, int ancho);
void lineaMonto(ImpresionTexto& impresion, const QString& etiqueta, Dinero monto);
// The line of the rounding to whole pesos, only when there is one: a report whose charges equal
// their lines keeps its layout.
void lineaAjuste(ImpresionTexto& impresion, const QString& etiqueta, Dinero ajuste);
// The current date and time as the reports print it: "dd/mm/aaaa HH:MM:SS".
QString momentoElaborado(const Reloj& reloj);
// "Elaborado el dd/mm/aaaa HH:MM:SS" after an empty line, seven empty lines, then the feed and
// the receipt printer's cut command (ESC i). `lineasVacias` is how many empty lines precede it.
void cierreRecibo(ImpresionTexto& impresion, const Reloj& reloj, int lineasVacias);
// Seven empty lines, then the feed and the cut command: how every report receipt ends.
void finRecibo(ImpresionTexto& impresion);

} // namespace est
