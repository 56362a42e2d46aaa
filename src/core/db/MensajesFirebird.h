#pragma once

// The messages a statement exchanges with the engine: the input message built from the values a
// caller binds, and each column of a row decoded from the output message.

#include "core/db/Conexion.h"
#include "core/db/MotorFirebird.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace est::db {

// An input message shaped after the values the caller gives: texts as VARCHAR of their own
// length in character set NONE, integers, doubles and timestamps in their own types. The engine
// converts each to the type of its marker, and reports truncation or overflow as it should.
struct MensajeEntrada {
    Ref<Firebird::IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

// Refused with ErrorBD: a count of values other than the statement's markers, a text with a
// character the database cannot store, a text longer than a message field takes.
MensajeEntrada armarEntrada(Estado& st, Firebird::IStatement* stmt, const Parametros& parametros);

// Where each column of the output message lies; its names (alias, else field, upper case) are
// appended to `nombres`.
std::vector<ColumnaMensaje> columnasDe(Estado& st, Firebird::IMessageMetadata* meta,
                                       QStringList& nombres);

// One column of a fetched row: NULL as an invalid QVariant, texts as QString, integers as
// qlonglong, scaled integers and floating columns as double, dates and timestamps as QDateTime,
// times as QTime, text blobs as QString and other blobs as QByteArray (read here, in `tra`).
QVariant decodificar(Estado& st, Firebird::IAttachment* att, Firebird::ITransaction* tra,
                     const ColumnaMensaje& c, const unsigned char* buffer);

} // namespace est::db
