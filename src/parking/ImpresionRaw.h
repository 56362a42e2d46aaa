#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace est {

class Avisos;

// The bytes of a text with escapes: a backslash starts an escape of exactly four characters,
// "\xHH" (hexadecimal, "x" or "X") or "\DDD" (decimal). Every other character is one
// Windows-1252 byte. nullopt when an escape is cut short, is not a number or is above 255.
std::optional<QByteArray> DecodificarEscapes(const QString& texto);

// Sends a text as a RAW job "Documento Visual KRV" to a printer: with a name, the first
// installed printer whose name contains it (case ignored), else the name as given; without
// one, the default printer. The chosen name is shown to the operator first. True when the
// whole text reached the spooler. A text with a bad escape sends nothing and fails.
bool ImprimirRaw(Avisos& avisos, const QString& impresora, const QString& texto);

} // namespace est
