#pragma once

#include <QByteArray>
#include <QString>

// The databases keep text in character set NONE, written as Windows-1252 bytes. These two
// functions are the only place where text crosses that boundary.
namespace est::db {

QByteArray aWindows1252(const QString& texto);
// The distinct characters of `texto` that Windows-1252 cannot hold (each once, in order, at
// most ten), separated by spaces; empty when every one fits.
QString fueraDeWindows1252(const QString& texto);
QString desdeWindows1252(const char* bytes, qsizetype largo);
inline QString desdeWindows1252(const QByteArray& bytes) {
    return desdeWindows1252(bytes.constData(), bytes.size());
}
// Appends the text of `bytes` to `destino` (which keeps its room: no allocation once it is big
// enough).
void anexarDesdeWindows1252(QString& destino, QByteArrayView bytes);

} // namespace est::db
