#pragma once

#include "core/db/Conexion.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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
    // A folder with an installation file naming this database, for the programs of the
    // installation (estacionadero-cli) to run in.
    QString instalacion();

    // Runs `programa` (from the build's bin folder) once per argument list, all at once, and
    // returns each one's standard output; fails the test when one of them fails.
    static std::vector<QByteArray> enParalelo(const QString& programa,
                                              const std::vector<QStringList>& argumentos);
    // As enParalelo, for programs that print "listo" once connected and then wait for a line on
    // their standard input: every one is started, the line is sent to all once all are ready,
    // so that they race from the same moment however slowly each one started. The returned
    // output leaves out the "listo" line.
    static std::vector<QByteArray> enParaleloALaPar(const QString& programa,
                                                    const std::vector<QStringList>& argumentos);

private:
    db::ParametrosConexion parametros_;
    std::unique_ptr<db::Conexion> conexion_;
    std::unique_ptr<QTemporaryDir> instalacion_;
};

// Whether a missing test server fails the test (in CI, CI=true) instead of skipping it.
inline bool servidorObligatorio() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace est::pruebas

// Declares `variable`, a new database on the test server. Without a server the test is
// skipped, except in CI, where the server is part of the environment and its absence fails.
#define BASE_EN_SERVIDOR(variable, nombre)                                                         \
    auto variable = ::est::pruebas::BaseEnServidor::crear(QStringLiteral(nombre));                 \
    if (!variable) {                                                                               \
        if (::est::pruebas::servidorObligatorio()) {                                               \
            FAIL() << "sin servidor Firebird (ESTACIONADERO_SERVIDOR_FB) en CI";                   \
        }                                                                                          \
        GTEST_SKIP() << "sin servidor Firebird (ESTACIONADERO_SERVIDOR_FB)";                       \
    }

namespace est::pruebas {} // namespace est::pruebas
