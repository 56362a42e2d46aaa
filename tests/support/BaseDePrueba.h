#pragma once

#include "AvisosGrabados.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failure messages show a QString as its text.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace est::pruebas {

// A fresh installation database in a temporary folder, made by the program's own creation
// routine (DDL, migration, seed). Creating one costs a few hundred milliseconds, so the
// complete database is built once per test program and copied for each test.
std::unique_ptr<db::Conexion> crearBaseNueva(const QString& ruta);

// The administrator password of the test databases.
inline const QString kClaveAdmin = QStringLiteral("ADMIN1");

class BaseDePrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString ruta(const QString& archivo) const { return carpeta_.filePath(archivo); }
    db::Conexion& conexion() { return global_->conexion(); }
    TGlobalPar& global() { return *global_; }
    // Opens another attachment to the same database (a second terminal).
    std::unique_ptr<db::Conexion> otraConexion() const;

    QTemporaryDir carpeta_;
    QString rutaBase_;
    AvisosGrabados avisos_;
    RelojFijo reloj_{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9))};
    std::unique_ptr<TGlobalPar> global_;
};

} // namespace est::pruebas
