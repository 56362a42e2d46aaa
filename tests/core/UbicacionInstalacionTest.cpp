#include "core/arranque/UbicacionInstalacion.h"
#include "AvisosGrabados.h"
#include "BaseDePrueba.h"
#include "core/arranque/Arranque.h"
#include "core/arranque/Instalacion.h"
#include "core/arranque/InstalacionNueva.h"
#include "core/comun/Bitacora.h"
#include "core/db/Conexion.h"
#include "core/esquema/Migracion.h"
#include "core/esquema/VersionEsquema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace est;
using est::pruebas::AvisosGrabados;

namespace {

void escribir(const QString& ruta, const QByteArray& texto) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A scratch home: the user's folders and a working folder inside it, the variables restored
// at the end.
class Hogar : public ::testing::Test {
protected:
    void SetUp() override {
        antes_ = {qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME")};
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ruta(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(ruta(QStringLiteral("datos"))));
        QDir().mkpath(trabajo());
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", antes_.first);
        qputenv("XDG_DATA_HOME", antes_.second);
        qunsetenv("ESTACIONADERO_INSTALACION");
    }
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    QString trabajo() const { return ruta(QStringLiteral("trabajo")); }
    QString usuario() const { return ruta(QStringLiteral("config/estacionadero")); }
    QString datosUsuario() const { return ruta(QStringLiteral("datos/estacionadero")); }

    QTemporaryDir dir_;
    std::pair<QByteArray, QByteArray> antes_;
};

} // namespace

TEST_F(Hogar, BuscaEnOrdenYDiceDonde) {
    // Nothing anywhere: the user's folder is where a new installation goes, and the message
    // names every folder looked in.
    auto u = UbicacionInstalacion::buscar({}, trabajo());
    EXPECT_FALSE(u.encontrada);
    EXPECT_EQ(u.carpeta, usuario());
    EXPECT_EQ(u.carpetaDatos, datosUsuario());
    EXPECT_EQ(u.buscadas,
              (QStringList{trabajo(), usuario(), QStringLiteral("/etc/estacionadero")}));
    EXPECT_TRUE(u.dondeSeBusco().contains(trabajo() + QStringLiteral(", ") + usuario()));

    escribir(QDir(usuario()).filePath(Instalacion::kArchivo), "RUTABD=/x.fdb\n");
    u = UbicacionInstalacion::buscar({}, trabajo());
    EXPECT_TRUE(u.encontrada);
    EXPECT_EQ(u.carpeta, usuario());

    // The working folder wins over the user's, a named folder over both, used as given.
    escribir(QDir(trabajo()).filePath(Instalacion::kArchivo), "RUTABD=/y.fdb\n");
    EXPECT_EQ(UbicacionInstalacion::buscar({}, trabajo()).carpeta, trabajo());
    qputenv("ESTACIONADERO_INSTALACION", QFile::encodeName(ruta(QStringLiteral("variable"))));
    u = UbicacionInstalacion::buscar({}, trabajo());
    EXPECT_EQ(u.carpeta, ruta(QStringLiteral("variable")));
    EXPECT_FALSE(u.encontrada);
    EXPECT_EQ(UbicacionInstalacion::buscar(ruta(QStringLiteral("opcion")), trabajo()).carpeta,
              ruta(QStringLiteral("opcion")));
}

// An installation of an older version inside the program's (build) folder moves out of it,
// database and secrets included, and is not found there again.
TEST_F(Hogar, InstalacionAntiguaSeTraslada) {
    const QDir programa(ruta(QStringLiteral("build/bin")));
    const QString base = programa.filePath(QStringLiteral("datos/estacionadero.fdb"));
    escribir(base, "base de datos");
    escribir(programa.filePath(Instalacion::kArchivo),
             "RUTABD=" + base.toUtf8() + "\nPREDETERMINADO=S\n");
    escribir(programa.filePath(Instalacion::kArchivoClave), "secreta\n");

    AvisosGrabados avisos;
    auto u = UbicacionInstalacion::buscar({}, trabajo());
    ASSERT_TRUE(trasladarInstalacionAntigua(programa.path(), u, avisos));
    EXPECT_TRUE(u.encontrada);
    EXPECT_EQ(u.carpeta, usuario());
    const QString nueva = QDir(datosUsuario()).filePath(QStringLiteral("estacionadero.fdb"));
    EXPECT_EQ(leer(nueva), QByteArray("base de datos"));
    EXPECT_FALSE(QFile::exists(base));
    EXPECT_EQ(leer(QDir(usuario()).filePath(Instalacion::kArchivo)),
              "RUTABD=" + nueva.toUtf8() + "\nPREDETERMINADO=S\n");
    EXPECT_EQ(leer(QDir(usuario()).filePath(Instalacion::kArchivoClave)), QByteArray("secreta\n"));
    ASSERT_EQ(avisos.mensajes.size(), 1);
    EXPECT_TRUE(avisos.ultimo().contains(usuario())) << avisos.ultimo().toStdString();

    // Taken over once: the next start finds it in the user's folder.
    u = UbicacionInstalacion::buscar({}, trabajo());
    EXPECT_TRUE(u.encontrada);
    EXPECT_FALSE(trasladarInstalacionAntigua(programa.path(), u, avisos));
}

// An installation file that points at a missing local database: an empty database would number
// invoices from 1 again, so it is made only after two confirmations that name that risk.
TEST_F(Hogar, BasePerdidaSoloTrasDosConfirmaciones) {
    const QString base = ruta(QStringLiteral("perdida/estacionadero.fdb"));
    escribir(QDir(usuario()).filePath(Instalacion::kArchivo), "RUTABD=" + base.toUtf8() + "\n");
    const auto u = UbicacionInstalacion::buscar({}, trabajo());

    for (const auto& [respuestas, preguntas] :
         std::vector<std::pair<QList<bool>, int>>{{{false}, 1}, {{true, false}, 2}}) {
        AvisosGrabados avisos;
        avisos.respuestas.append(respuestas);
        EXPECT_FALSE(prepararInstalacionNueva(u, avisos));
        EXPECT_FALSE(QFile::exists(base));
        ASSERT_EQ(avisos.mensajes.size(), preguntas);
        EXPECT_TRUE(avisos.mensajes.first().texto.contains(QStringLiteral("DIAN")));
    }

    AvisosGrabados avisos;
    avisos.respuestas.append({true, true});
    avisos.textosPedidos.append({QStringLiteral("CLAVE1"), QStringLiteral("CLAVE1")});
    EXPECT_TRUE(prepararInstalacionNueva(u, avisos)) << avisos.ultimo().toStdString();
    EXPECT_TRUE(QFile::exists(base));
}

// A password longer than the sign-in takes is refused as soon as it is typed, not after the
// repeat: the next two answers are the new password and its repeat.
TEST_F(Hogar, InstalacionNuevaFueraDeLaCarpetaDeTrabajo) {
    AvisosGrabados avisos;
    avisos.textosPedidos.append(
        {QStringLiteral("CLAVELARGA12"), QStringLiteral("CLAVE1"), QStringLiteral("CLAVE1")});
    const auto u = UbicacionInstalacion::buscar({}, trabajo());
    ASSERT_TRUE(prepararInstalacionNueva(u, avisos)) << avisos.ultimo().toStdString();
    EXPECT_TRUE(avisos.textos().join('|').contains(QStringLiteral("no puede tener más de 10")))
        << avisos.textos().join('|').toStdString();
    const QString base = QDir(datosUsuario()).filePath(QStringLiteral("estacionadero.fdb"));
    EXPECT_TRUE(QFile::exists(base));
    EXPECT_EQ(leer(QDir(usuario()).filePath(Instalacion::kArchivo)),
              "RUTABD=" + base.toUtf8() + "\nPREDETERMINADO=S\n");
    EXPECT_TRUE(QDir(trabajo()).isEmpty());
}

// A database migrated by a newer program is refused by an older one; the migration records
// the version and says what it changed.
TEST(VersionEsquema, ProgramaViejoNoFacturaConEsquemaNuevo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("est.fdb"));
    auto c = pruebas::crearBaseNueva(ruta);
    EXPECT_EQ(leerVersionEsquema(*c), kVersionEsquema);
    EXPECT_FALSE(esquemaNoAdmitido(*c));

    // An older database (no version, a column missing) is brought up and the change told.
    c->ejecutar(QStringLiteral("DROP TABLE VERSIONESQUEMA"));
    c->ejecutar(QStringLiteral("ALTER TABLE TERCEROS DROP JURIDICA"));
    Migracion m(*c);
    m.ActualizarEsquema();
    EXPECT_EQ(leerVersionEsquema(*c), kVersionEsquema);
    EXPECT_EQ(m.hechos().join(QLatin1Char('\n')),
              QStringLiteral("Esquema de %1 actualizado de la versión 0 a la %2\nColumnas "
                             "agregadas: TERCEROS.JURIDICA")
                  .arg(c->baseDatos())
                  .arg(kVersionEsquema));
    m.ActualizarEsquema();
    EXPECT_TRUE(m.hechos().isEmpty());

    c->ejecutar(QStringLiteral("INSERT INTO VERSIONESQUEMA (VERSION) VALUES (?)"),
                {kVersionEsquema + 1});
    c.reset();
    escribir(dir.filePath(Instalacion::kArchivo), "RUTABD=" + ruta.toUtf8() + "\n");
    Instalacion inst(dir.path());
    AvisosGrabados avisos;
    fijarFormatoNumerico();
    EXPECT_EQ(ConectarBase(inst, avisos), nullptr);
    EXPECT_TRUE(avisos.ultimo().contains(QStringLiteral("programa más nuevo")))
        << avisos.ultimo().toStdString();
}

TEST(Bitacora, RotaYGuardaTresAnteriores) {
    QTemporaryDir dir;
    const QByteArray diario = qgetenv("JOURNAL_STREAM");
    qunsetenv("JOURNAL_STREAM");
    bitacora::fijarCarpeta(dir.path());
    bitacora::fijarTamanoMaximo(100);
    for (int i = 0; i < 12; ++i) {
        bitacora::error(QStringLiteral("falla %1\nsegunda línea").arg(i));
    }
    const QString archivo = dir.filePath(QStringLiteral("estacionadero.log"));
    for (const QString& sufijo :
         {QString(), QStringLiteral(".1"), QStringLiteral(".2"), QStringLiteral(".3")}) {
        EXPECT_TRUE(QFile::exists(archivo + sufijo)) << sufijo.toStdString();
    }
    EXPECT_FALSE(QFile::exists(archivo + QStringLiteral(".4")));
    // the newest line is in the current file, one entry per message, readable by its owner only
    const QByteArray ultimo = leer(archivo);
    EXPECT_TRUE(ultimo.contains("ERROR")) << ultimo.constData();
    EXPECT_TRUE(ultimo.contains("falla 11 | segunda línea")) << ultimo.constData();
    EXPECT_EQ(QFile::permissions(archivo).toInt() & 0x0077, 0);
    bitacora::fijarTamanoMaximo(bitacora::kTamanoMaximo);
    bitacora::fijarCarpeta({});
    if (!diario.isEmpty()) {
        qputenv("JOURNAL_STREAM", diario);
    }
}
