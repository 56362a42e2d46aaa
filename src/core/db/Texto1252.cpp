#include "core/db/Texto1252.h"

#include <array>

namespace est::db {

namespace {

// Code points of the bytes 0x80-0x9F; the rest of Windows-1252 coincides with Latin-1.
// Bytes that the code page leaves undefined map to the same C1 control code point.
constexpr std::array<char16_t, 32> kBloque80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char byteDe(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kBloque80.size(); ++i) {
        if (kBloque80[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

QByteArray aWindows1252(const QString& texto) {
    QByteArray salida;
    salida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size()) {
            ++i; // one character outside the BMP becomes one '?'
            salida.append('?');
            continue;
        }
        salida.append(byteDe(c));
    }
    return salida;
}

QString desdeWindows1252(const char* bytes, qsizetype largo) {
    QString salida(largo, Qt::Uninitialized);
    QChar* destino = salida.data();
    for (qsizetype i = 0; i < largo; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destino[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kBloque80[b - 0x80]) : QChar(b);
    }
    return salida;
}

} // namespace est::db
