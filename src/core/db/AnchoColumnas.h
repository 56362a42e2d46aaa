#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace est::db {

class Conexion;

// The widths, in characters, of the text columns (CHAR and VARCHAR) of one table as the server
// declares them, by column name in upper case. Texts are stored in character set NONE as
// Windows-1252 bytes, so one character is one byte.
QHash<QString, int> AnchoColumnasTexto(Conexion& conexion, const QString& tabla);

// The numeric columns (integers, fixed and floating point) of one table, in upper case.
QSet<QString> ColumnasNumericas(Conexion& conexion, const QString& tabla);

// The message that refuses a text longer than its column, naming the field.
QString TextoMasLargoQueColumna(const QString& campo, int ancho);
// The message that refuses a text typed where a number goes, naming the field.
QString ValorNoNumerico(const QString& campo);

} // namespace est::db
