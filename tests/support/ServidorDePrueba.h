#pragma once

#include "db/Conexion.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace est::pruebas {

// The login of the test server for a database: ISC_USER (SYSDBA by default) and ISC_PASSWORD.
inline db::ParametrosConexion loginDePrueba(const QString& baseDatos) {
    db::ParametrosConexion p;
    p.baseDatos = baseDatos;
    p.usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    p.clave = qEnvironmentVariable("ISC_PASSWORD");
    return p;
}

// A new database on the Firebird server that the multi-terminal tests use, named by
// ESTACIONADERO_SERVIDOR_FB ("127.0.0.1:/var/lib/estacionadero-pruebas"); dropped when the
// object goes. nullopt when no server is configured (the test skips).
class BaseEnServidor {
public:
    static std::unique_ptr<BaseEnServidor> crear(const QString& nombre);
    ~BaseEnServidor();

    const QString& ruta() const { return parametros_.baseDatos; }
    db::Conexion& conexion() { return *conexion_; }

    // Runs `programa` (from the build's bin folder) once per argument list, all at once, and
    // returns each one's standard output; fails the test when one of them fails.
    static std::vector<QByteArray> enParalelo(const QString& programa,
                                              const std::vector<QStringList>& argumentos);

private:
    db::ParametrosConexion parametros_;
    std::unique_ptr<db::Conexion> conexion_;
};

} // namespace est::pruebas
