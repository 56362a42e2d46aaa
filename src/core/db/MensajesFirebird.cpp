#include "core/db/MensajesFirebird.h"

#include "core/db/Texto1252.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <ibase.h>

using namespace Firebird;

namespace est::db {

namespace {

ISC_TIMESTAMP aTimestamp(const QDateTime& fechaHora) {
    const QDate d = fechaHora.date();
    const QTime t = fechaHora.time();
    ISC_TIMESTAMP ts{};
    ts.timestamp_date =
        utilidad()->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                               static_cast<unsigned>(d.day()));
    ts.timestamp_time = utilidad()->encodeTime(
        static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
        static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec() * 10));
    return ts;
}

QDate desdeFecha(ISC_DATE fecha) {
    unsigned y = 0, m = 0, d = 0;
    utilidad()->decodeDate(fecha, &y, &m, &d);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

QTime desdeHora(ISC_TIME hora) {
    unsigned h = 0, mi = 0, s = 0, fr = 0;
    utilidad()->decodeTime(hora, &h, &mi, &s, &fr);
    return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                 static_cast<int>(fr / 10));
}

// The longest VARCHAR the engine takes as a message field.
constexpr qsizetype kTextoMaximo = 32765;

// How a value the caller gives travels in the input message. Both passes (the message's shape,
// then its bytes) read the same kind, so a value is never declared as one type and written as
// another.
enum class ClaseEntrada { entero, decimal, fechaHora, texto };

struct TipoEntrada {
    unsigned sql;   // SQL_* code, nullable
    unsigned largo; // bytes of the field; a text's own length instead
};

constexpr TipoEntrada tipoDe(ClaseEntrada clase) {
    switch (clase) {
    case ClaseEntrada::entero:
        return {SQL_INT64 | 1, sizeof(ISC_INT64)};
    case ClaseEntrada::decimal:
        return {SQL_DOUBLE | 1, sizeof(double)};
    case ClaseEntrada::fechaHora:
        return {SQL_TIMESTAMP | 1, sizeof(ISC_TIMESTAMP)};
    case ClaseEntrada::texto:
        break;
    }
    return {SQL_VARYING | 1, 0};
}

ClaseEntrada claseDe(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return ClaseEntrada::entero;
    case QMetaType::Double:
    case QMetaType::Float:
        return ClaseEntrada::decimal;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ClaseEntrada::fechaHora;
    default:
        return ClaseEntrada::texto;
    }
}

// A text's bytes as the database stores them (Windows-1252; a QByteArray as it is).
QByteArray bytesDeTexto(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray) {
        return v.toByteArray();
    }
    // Stored as '?', a character would be lost without a word: refused, named.
    if (const QString fuera = fueraDeWindows1252(v.toString()); !fuera.isEmpty()) {
        throw ErrorBD(QStringLiteral("El texto tiene caracteres que la base de datos "
                                     "no puede guardar: %1")
                          .arg(fuera),
                      {});
    }
    QByteArray bytes = aWindows1252(v.toString());
    // A VARCHAR message field carries a 16-bit length: a longer text would reach the engine
    // wrapped around (65,541 characters arriving as 5), never refused.
    if (bytes.size() > kTextoMaximo) {
        throw ErrorBD(QStringLiteral("Un texto de %1 caracteres es más largo de lo que "
                                     "admite la base de datos (%2)")
                          .arg(bytes.size())
                          .arg(kTextoMaximo),
                      {});
    }
    return bytes;
}

void escribirValor(unsigned char* campo, ClaseEntrada clase, const QVariant& v,
                   const QByteArray& texto) {
    switch (clase) {
    case ClaseEntrada::entero: {
        const ISC_INT64 n = v.toLongLong();
        std::memcpy(campo, &n, sizeof n);
        break;
    }
    case ClaseEntrada::decimal: {
        const double d = v.toDouble();
        std::memcpy(campo, &d, sizeof d);
        break;
    }
    case ClaseEntrada::fechaHora: {
        const QDateTime fh =
            v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        const ISC_TIMESTAMP ts = aTimestamp(fh);
        std::memcpy(campo, &ts, sizeof ts);
        break;
    }
    case ClaseEntrada::texto: {
        const auto largo = static_cast<ISC_USHORT>(texto.size());
        std::memcpy(campo, &largo, sizeof largo);
        std::memcpy(campo + sizeof largo, texto.constData(), largo);
        break;
    }
    }
}

QString leerBlob(Estado& st, IAttachment* att, ITransaction* tra, ISC_QUAD id, bool texto,
                 QByteArray* crudo) {
    Ref<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
    st.verificar();
    QByteArray datos;
    char trozo[16384];
    for (;;) {
        unsigned leidos = 0;
        const int r = blob->getSegment(&st, sizeof trozo, trozo, &leidos);
        st.verificar();
        if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) {
            break;
        }
        datos.append(trozo, leidos);
    }
    blob->close(&st);
    st.verificar();
    (void)blob.release(); // close() released it
    if (!texto && crudo) {
        *crudo = datos;
    }
    return texto ? desdeWindows1252(datos) : QString();
}

} // namespace

MensajeEntrada armarEntrada(Estado& st, IStatement* stmt, const Parametros& parametros) {
    MensajeEntrada m;
    Ref<IMessageMetadata> declarada(stmt->getInputMetadata(&st));
    st.verificar();
    const unsigned cuenta = declarada->getCount(&st);
    if (cuenta != static_cast<unsigned>(parametros.size())) {
        throw ErrorBD(QStringLiteral("La sentencia espera %1 parámetros y recibió %2")
                          .arg(cuenta)
                          .arg(parametros.size()),
                      {});
    }
    if (cuenta == 0) {
        return m;
    }
    Ref<IMetadataBuilder> constructor(declarada->getBuilder(&st));
    st.verificar();
    std::vector<QByteArray> textos(cuenta);
    std::vector<ClaseEntrada> clases(cuenta, ClaseEntrada::texto);
    const auto nulo = [&](unsigned i) {
        const QVariant& v = parametros.at(static_cast<qsizetype>(i));
        return !v.isValid() || v.isNull();
    };
    for (unsigned i = 0; i < cuenta; ++i) {
        if (nulo(i)) {
            continue; // keeps the declared type; the null flag is set below
        }
        const QVariant& v = parametros.at(static_cast<qsizetype>(i));
        clases[i] = claseDe(v);
        TipoEntrada tipo = tipoDe(clases[i]);
        const bool esTexto = clases[i] == ClaseEntrada::texto;
        if (esTexto) {
            textos[i] = bytesDeTexto(v);
            tipo.largo = static_cast<unsigned>(std::max<qsizetype>(textos[i].size(), 1));
        }
        constructor->setType(&st, i, tipo.sql);
        constructor->setLength(&st, i, tipo.largo);
        if (esTexto) {
            constructor->setCharSet(&st, i, 0);
        }
        constructor->setScale(&st, i, 0);
        st.verificar();
    }
    m.meta.reset(constructor->getMetadata(&st));
    st.verificar();
    m.buffer.assign(m.meta->getMessageLength(&st), 0);
    st.verificar();
    for (unsigned i = 0; i < cuenta; ++i) {
        unsigned char* campo = m.buffer.data() + m.meta->getOffset(&st, i);
        auto* indicador = reinterpret_cast<short*>(m.buffer.data() + m.meta->getNullOffset(&st, i));
        st.verificar();
        *indicador = nulo(i) ? -1 : 0;
        if (!nulo(i)) {
            escribirValor(campo, clases[i], parametros.at(static_cast<qsizetype>(i)), textos[i]);
        }
    }
    return m;
}

std::vector<ColumnaMensaje> columnasDe(Estado& st, IMessageMetadata* meta, QStringList& nombres) {
    const unsigned cuenta = meta->getCount(&st);
    std::vector<ColumnaMensaje> cols;
    cols.reserve(cuenta);
    for (unsigned i = 0; i < cuenta; ++i) {
        ColumnaMensaje c{meta->getType(&st, i) & ~1u, meta->getOffset(&st, i),
                         meta->getNullOffset(&st, i), meta->getLength(&st, i),
                         meta->getScale(&st, i),      meta->getSubType(&st, i)};
        const char* alias = meta->getAlias(&st, i);
        const char* campo = meta->getField(&st, i);
        st.verificar();
        nombres.append(QString::fromLatin1(alias && *alias ? alias : campo).toUpper());
        cols.push_back(c);
    }
    return cols;
}

namespace {
// An integer column: a whole number, or a double when it has decimals (NUMERIC/DECIMAL).
template <typename Entero> QVariant entero(const unsigned char* p, int escala) {
    Entero v;
    std::memcpy(&v, p, sizeof v);
    return escala < 0 ? QVariant(escalarEntero(v, escala)) : QVariant(qlonglong(v));
}
} // namespace

QVariant decodificar(Estado& st, IAttachment* att, ITransaction* tra, const ColumnaMensaje& c,
                     const unsigned char* buffer) {
    if (*reinterpret_cast<const short*>(buffer + c.nulo) != 0) {
        return {};
    }
    const unsigned char* p = buffer + c.desplazamiento;
    switch (c.tipo) {
    case SQL_TEXT: {
        QString s = desdeWindows1252(reinterpret_cast<const char*>(p), c.largo);
        // CHAR columns come padded with blanks; their values are compared without them.
        qsizetype fin = s.size();
        while (fin > 0 && s.at(fin - 1) == QLatin1Char(' ')) {
            --fin;
        }
        s.truncate(fin);
        return s;
    }
    case SQL_VARYING: {
        ISC_USHORT largo = 0;
        std::memcpy(&largo, p, sizeof largo);
        return desdeWindows1252(reinterpret_cast<const char*>(p + sizeof largo), largo);
    }
    case SQL_SHORT:
        return entero<ISC_SHORT>(p, c.escala);
    case SQL_LONG:
        return entero<ISC_LONG>(p, c.escala);
    case SQL_INT64:
        return entero<ISC_INT64>(p, c.escala);
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(static_cast<double>(v));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(v);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return QDateTime(desdeFecha(ts.timestamp_date), desdeHora(ts.timestamp_time));
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        return QDateTime(desdeFecha(d), QTime(0, 0));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        return desdeHora(t);
    }
    case SQL_BOOLEAN:
        return QVariant(*p != 0);
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        QByteArray crudo;
        const bool texto = c.subtipo == 1;
        const QString s = leerBlob(st, att, tra, id, texto, &crudo);
        return texto ? QVariant(s) : QVariant(crudo);
    }
    default:
        return {};
    }
}

} // namespace est::db
