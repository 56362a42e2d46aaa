#pragma once

#include "core/db/Conexion.h"

#include <QString>
#include <functional>
#include <memory>

namespace est {

class Avisos;

// The second connection, BDContabilidad: the accounting database of the suite. It stays closed
// until the accounting posting opens it and is closed again when the posting ends; nothing else
// uses it.
class ConexionContable {
public:
    // The login of a database string, by the installation's rules (Instalacion::login).
    using Login = std::function<db::ParametrosConexion(const QString& baseDatos)>;

    explicit ConexionContable(Login login) : login_(std::move(login)) {}

    // GPServidor + ":" + GPRutaCont; with no server, the bare path: a local file reached through
    // the embedded engine (":ruta" names no database).
    static QString cadena(const QString& servidor, const QString& ruta);

    // Closes, then attaches to `baseDatos`. On failure the operator reads "Imposible conectar con
    // la base de datos : ..." and the result is false.
    bool abrir(const QString& baseDatos, Avisos& avisos);
    void cerrar() { conexion_.reset(); }
    bool abierta() const { return conexion_ != nullptr; }
    db::Conexion& conexion() { return *conexion_; }

    // A setting of the accounting database's VARIOS, its name in upper case; empty when absent.
    QString LeerVariosContable(const QString& nombre);

private:
    Login login_;
    std::unique_ptr<db::Conexion> conexion_;
};

} // namespace est
