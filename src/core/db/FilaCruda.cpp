#include "core/db/FilaCruda.h"

#include <ibase.h>

#include <cmath>
#include <cstring>

namespace est::db {

double escalarEntero(qint64 valor, int escala) {
    double v = static_cast<double>(valor);
    for (int i = 0; i < -escala; ++i) {
        v /= 10.0;
    }
    return v;
}

namespace {
template <typename T> T leer(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
} // namespace

bool FilaCruda::esNulo(int i) const {
    return leer<short>(buffer_ + columna(i).nulo) != 0;
}

double FilaCruda::numero(int i) const {
    if (esNulo(i)) {
        return 0;
    }
    const ColumnaMensaje& c = columna(i);
    const unsigned char* p = buffer_ + c.desplazamiento;
    switch (c.tipo) {
    case SQL_SHORT:
        return escalarEntero(leer<ISC_SHORT>(p), c.escala);
    case SQL_LONG:
        return escalarEntero(leer<ISC_LONG>(p), c.escala);
    case SQL_INT64:
        return escalarEntero(leer<ISC_INT64>(p), c.escala);
    case SQL_FLOAT:
        return static_cast<double>(leer<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return leer<double>(p);
    default:
        return 0;
    }
}

qlonglong FilaCruda::entero(int i) const {
    if (esNulo(i)) {
        return 0;
    }
    const ColumnaMensaje& c = columna(i);
    const unsigned char* p = buffer_ + c.desplazamiento;
    if (c.escala == 0) {
        switch (c.tipo) {
        case SQL_SHORT:
            return leer<ISC_SHORT>(p);
        case SQL_LONG:
            return leer<ISC_LONG>(p);
        case SQL_INT64:
            return leer<ISC_INT64>(p);
        default:
            break;
        }
    }
    return qRound64(numero(i));
}

QByteArrayView FilaCruda::bytes(int i) const {
    if (esNulo(i)) {
        return {};
    }
    const ColumnaMensaje& c = columna(i);
    const auto* p = reinterpret_cast<const char*>(buffer_ + c.desplazamiento);
    if (c.tipo == SQL_VARYING) {
        return {p + sizeof(ISC_USHORT), leer<ISC_USHORT>(buffer_ + c.desplazamiento)};
    }
    if (c.tipo == SQL_TEXT) {
        qsizetype fin = c.largo;
        while (fin > 0 && p[fin - 1] == ' ') {
            --fin;
        }
        return {p, fin};
    }
    return {};
}

} // namespace est::db
