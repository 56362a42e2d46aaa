#pragma once

#include "core/ajustes/Ajuste.h"

#include <QString>

namespace est {

namespace db {
class Conexion;
class Transaccion;
} // namespace db

// The document counters kept in VARIOS: invoice numbers per prefix
// (Ajuste::ConsecutivoFactura + prefix) and contract numbers (Ajuste::ConsecutivoContrato). A
// number is taken in one transaction that locks the counter's row, so terminals that ask at the
// same moment never receive the same number.
class Contadores {
public:
    explicit Contadores(db::Conexion& conexion) : conexion_(conexion) {}

    QString SiguienteFactura();
    QString SiguienteContrato();

    // Takes the next number of any counter key ("00000" is the start of an empty one).
    QString siguiente(const QString& clave);
    // The same inside the caller's transaction: the counter's row stays locked until it ends,
    // and a rollback gives the number back. A conflict with another terminal is thrown as
    // ErrorBD (esConflicto) for the caller to retry its whole transaction.
    static QString siguiente(db::Transaccion& t, const QString& clave);
    static QString claveFactura(const QString& prefijo) {
        return Ajuste::ConsecutivoFactura.clave(prefijo);
    }

    // The stored text after `actual`: the head (text before the first digit) is kept and the
    // tail is incremented keeping its width; a tail that is not all digits restarts at 001.
    static QString avanzar(const QString& actual);

private:
    db::Conexion& conexion_;
};

} // namespace est
