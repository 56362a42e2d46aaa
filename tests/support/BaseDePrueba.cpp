#include "BaseDePrueba.h"

#include "core/esquema/CreacionBase.h"

#include <QDir>
#include <QFile>

namespace est::pruebas {

std::unique_ptr<db::Conexion> crearBaseNueva(const QString& ruta) {
    db::ParametrosConexion p;
    p.baseDatos = ruta;
    return crearBaseDatos(p, kClaveAdmin);
}

namespace {
// One template database per test program, copied for each test (a file copy is much faster
// than building the schema again).
const QString& plantilla() {
    static QTemporaryDir carpeta;
    static const QString ruta = [] {
        const QString r = carpeta.filePath(QStringLiteral("plantilla.fdb"));
        crearBaseNueva(r); // the connection closes here, leaving the file complete
        return r;
    }();
    return ruta;
}
} // namespace

void BaseDePrueba::SetUp() {
    ASSERT_TRUE(carpeta_.isValid());
    rutaBase_ = carpeta_.filePath(QStringLiteral("prueba.fdb"));
    ASSERT_TRUE(QFile::copy(plantilla(), rutaBase_));
    QFile(rutaBase_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db::ParametrosConexion p;
    p.baseDatos = rutaBase_;
    global_ = std::make_unique<TGlobalPar>(db::Conexion::abrir(p), avisos_, reloj_);
}

void BaseDePrueba::TearDown() {
    global_.reset();
}

std::unique_ptr<db::Conexion> BaseDePrueba::otraConexion() const {
    db::ParametrosConexion p;
    p.baseDatos = rutaBase_;
    return db::Conexion::abrir(p);
}

} // namespace est::pruebas
