#pragma once

#include <QString>

namespace est {

namespace db {
class Conexion;
}

// The document counters kept in VARIOS: invoice numbers per prefix ("GConFactVen" + prefix)
// and contract numbers ("GConContrato"). A number is taken in one transaction that locks the
// counter's row, so terminals that ask at the same moment never receive the same number.
class Contadores {
public:
    explicit Contadores(db::Conexion& conexion) : conexion_(conexion) {}

    QString SiguienteFactura();
    QString SiguienteContrato();

    // Takes the next number of any counter key ("00000" is the start of an empty one).
    QString siguiente(const QString& clave);

    // The stored text after `actual`: the head (text before the first digit) is kept and the
    // tail is incremented keeping its width; a tail that is not all digits restarts at 001.
    static QString avanzar(const QString& actual);

private:
    db::Conexion& conexion_;
};

} // namespace est
