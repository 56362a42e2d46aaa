#pragma once

// The command-line program run as a process in a folder of its own, and the fixture of the
// command-line tests: a new installation database there, with its installation file.
#include "core/acceso/Claves.h"
#include "core/db/Conexion.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace est::pruebas {

struct Salida {
    int codigo;
    QString out;
    QString err;
};

// Runs the command-line program in a folder, with no terminal.
inline Salida cli(const QString& carpeta, const QStringList& argumentos,
                  const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(carpeta);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(ESTACIONADERO_BIN) + QStringLiteral("/estacionadero-cli"), argumentos);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto r = cli(dir_.path(), {QStringLiteral("crear-base"), QStringLiteral("est.fdb"),
                                         QStringLiteral("--clave-admin"), QStringLiteral("x1")});
        ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
        QFile inf(dir_.filePath(QStringLiteral("BDESTACIONADERO.inf")));
        ASSERT_TRUE(inf.open(QIODevice::WriteOnly));
        inf.write("RUTABD=" + dir_.filePath(QStringLiteral("est.fdb")).toLocal8Bit() + "\n");
        inf.close();
        // The receipt printer is a file of the test's folder: printing works as on a lot with
        // its printer connected (an unreachable printer makes a command fail).
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        est::db::Conexion::abrir(p)->ejecutar(
            QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GPuertoImp', ?)"),
            {dir_.filePath(QStringLiteral("impresora.prn"))});
    }
    // The database with vehicle type "01", the walk-in vehicle XYZ987 (no owner) and cashier C1
    // ANA with password CLAVE.
    std::unique_ptr<est::db::Conexion> vehiculoYCajero() {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES "
                                   "('01', 2000, 'Horas')"));
        c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT "
                                   "'XYZ987', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) "
                                   "FROM TIPOVEHI"));
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES (?, ?, ?)"),
                    {QStringLiteral("C1"), QStringLiteral("ANA"),
                     est::claves::hash(QStringLiteral("CLAVE"))});
        return c;
    }
    // The command line at `momento` with "--si". The embedded engine gives the file to one
    // program at a time: the test lets its connection go while the command line runs, and base()
    // opens it again to look.
    Salida en(const QString& momento, const QStringList& argumentos) {
        c_.reset();
        return cli(dir_.path(),
                   QStringList{QStringLiteral("--ahora"), momento, QStringLiteral("--si")} +
                       argumentos);
    }
    est::db::Conexion& base() {
        if (!c_) {
            est::db::ParametrosConexion p;
            p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
            c_ = est::db::Conexion::abrir(p);
        }
        return *c_;
    }
    // Settings rows written straight to VARIOS.
    void grabarAjustes(std::initializer_list<std::pair<const char*, const char*>> ajustes) {
        for (const auto& [clave, valor] : ajustes) {
            base().ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                            {QLatin1String(clave), QLatin1String(valor)});
        }
    }
    QTemporaryDir dir_;
    std::unique_ptr<est::db::Conexion> c_;
};

} // namespace est::pruebas
