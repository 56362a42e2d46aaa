#pragma once

#include <QString>

namespace est {

namespace db {
class Conexion;
class Transaccion;
} // namespace db

// The settings store: one named text value per row of VARIOS, shared by every terminal.
// Every read goes to the database, so a value changed on another terminal is seen at once.
// Names are compared exactly, case included; a missing row and an empty value are the same.
class Varios {
public:
    explicit Varios(db::Conexion& conexion) : conexion_(conexion) {}

    QString LeerVarios(const QString& nombre) const;
    void GrabarVarios(const QString& nombre, const QString& valor);

    // The same inside a caller's transaction (used where a setting changes together with
    // other rows, e.g. the cash closing).
    static QString leer(db::Transaccion& t, const QString& nombre);
    static void grabar(db::Transaccion& t, const QString& nombre, const QString& valor);

    // Reads the value; when it is empty, stores and returns `porDefecto`.
    QString leerOEscribir(const QString& nombre, const QString& porDefecto);

private:
    db::Conexion& conexion_;
};

} // namespace est
