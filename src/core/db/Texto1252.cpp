#include "core/db/Texto1252.h"

#include <QStringList>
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
    // Written through a pointer: a year's receipt is millions of characters.
    QByteArray salida(texto.size(), Qt::Uninitialized);
    char* destino = salida.data();
    qsizetype escritos = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size()) {
            ++i; // one character outside the BMP becomes one '?'
            destino[escritos++] = '?';
            continue;
        }
        destino[escritos++] = byteDe(c);
    }
    salida.truncate(escritos);
    return salida;
}

QString fueraDeWindows1252(const QString& texto) {
    QStringList fuera;
    for (qsizetype i = 0; i < texto.size() && fuera.size() < 10; ++i) {
        const char16_t c = texto.at(i).unicode();
        QString caracter;
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size()) {
            caracter = texto.mid(i, 2);
            ++i;
        } else if (byteDe(c) == '?' && c != u'?') {
            caracter = QString(QChar(c));
        }
        if (!caracter.isEmpty() && !fuera.contains(caracter)) {
            fuera << caracter;
        }
    }
    return fuera.join(QLatin1Char(' '));
}

namespace {
void copiarDesde1252(QChar* destino, const char* bytes, qsizetype largo) {
    for (qsizetype i = 0; i < largo; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destino[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kBloque80[b - 0x80]) : QChar(b);
    }
}
} // namespace

QString desdeWindows1252(const char* bytes, qsizetype largo) {
    QString salida(largo, Qt::Uninitialized);
    copiarDesde1252(salida.data(), bytes, largo);
    return salida;
}

void anexarDesdeWindows1252(QString& destino, QByteArrayView bytes) {
    const qsizetype antes = destino.size();
    destino.resize(antes + bytes.size());
    copiarDesde1252(destino.data() + antes, bytes.data(), bytes.size());
}

} // namespace est::db
