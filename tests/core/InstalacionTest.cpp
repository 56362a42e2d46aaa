#include "core/arranque/Instalacion.h"
#include "AvisosGrabados.h"
#include "BaseDePrueba.h"
#include "core/arranque/Arranque.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace est;
using est::pruebas::AvisosGrabados;

namespace {

void escribir(const QString& ruta, const QByteArray& texto) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

struct CasoCadena {
    const char* archivo;
    const char* cadena;
};

} // namespace

TEST(Instalacion, CadenaDeLaBase) {
    const CasoCadena casos[] = {
        // entry names are case-insensitive; values keep their case (paths are case-sensitive)
        {"servidor=srv1\nrutabd=/datos/Est.fdb\n", "srv1:/datos/Est.fdb"},
        {"RUTABD=/datos/est.fdb\n", "/datos/est.fdb"},
        {"SERVIDOR=\nRUTABD=/x.fdb\n", ":/x.fdb"},
        {"   \tRUTABD=  /x.fdb  \r\n", "/x.fdb"},
        {"# RUTABD=/x.fdb\nX RUTABD=/y.fdb\n", ""},
        {"RUTABD=/a.fdb\nRUTABD=/b.fdb\nPREDETERMINADO=S\n", "/b.fdb"},
        {"SERVIDOR=localhost\n", "localhost:"},
    };
    for (const auto& c : casos) {
        const auto d = Instalacion::interpretar(QString::fromLatin1(c.archivo).split('\n'));
        EXPECT_EQ(d.cadenaBase(), QString::fromLatin1(c.cadena)) << c.archivo;
    }
}

TEST(Instalacion, ArchivoFaltanteVacioOCopiadoDeLaPlantilla) {
    QTemporaryDir dir;
    AvisosGrabados avisos;
    Instalacion inst(dir.path());

    EXPECT_TRUE(inst.LeerInstalacion(avisos).isEmpty());
    EXPECT_EQ(avisos.ultimo(), QStringLiteral("No se encontró el archivo BDESTACIONADERO.inf"));

    escribir(inst.ruta(Instalacion::kPlantilla), "RUTABD=/desde/plantilla.fdb\n");
    EXPECT_EQ(inst.LeerInstalacion(avisos), QStringLiteral("/desde/plantilla.fdb"));
    EXPECT_TRUE(QFile::exists(inst.ruta(Instalacion::kArchivo)));

    // An existing file is never overwritten by the template.
    escribir(inst.ruta(Instalacion::kArchivo), "PREDETERMINADO=S\n");
    EXPECT_TRUE(inst.LeerInstalacion(avisos).isEmpty());
    EXPECT_EQ(avisos.ultimo(),
              QStringLiteral("Parámetros Incorrectos del Archivo BDESTACIONADERO.inf"));
}

TEST(Instalacion, LoginDeLaBase) {
    QTemporaryDir dir;
    AvisosGrabados avisos;
    Instalacion inst(dir.path());
    escribir(inst.ruta(Instalacion::kArchivo), "rutabd=/x.fdb\nUSUARIOBD=Operador\n");
    escribir(inst.ruta(Instalacion::kArchivoClave), "MiClave.Secreta\n");
    const QString cadena = inst.LeerInstalacion(avisos);
    const auto login = inst.login(cadena);
    EXPECT_EQ(login.usuario, QStringLiteral("Operador"));
    EXPECT_EQ(login.clave, QStringLiteral("MiClave.Secreta")); // case kept
}

TEST(Instalacion, ConComaDecimalNoSeLeeNiSeConecta) {
    QTemporaryDir dir;
    AvisosGrabados avisos;
    Instalacion inst(dir.path());
    escribir(inst.ruta(Instalacion::kPlantilla), "RUTABD=/x.fdb\n");

    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
    EXPECT_EQ(ConectarBase(inst, avisos), nullptr);
    QLocale::setDefault(antes);

    ASSERT_EQ(avisos.mensajes.size(), 1);
    EXPECT_EQ(avisos.mensajes[0].tipo, QStringLiteral("advertencia"));
    EXPECT_EQ(avisos.mensajes[0].texto,
              QStringLiteral("Debe Modificar la Configuración Regional de Números en Panel de "
                             "Control: \n\rSeparador de decimales (.)\n\rSeparador de miles (,)"));
    EXPECT_FALSE(QFile::exists(inst.ruta(Instalacion::kArchivo)));

    // The program pins its own format, so the same desktop passes the check.
    fijarFormatoNumerico();
    EXPECT_TRUE(formatoNumericoValido());
}

TEST(Instalacion, BaseInalcanzable) {
    QTemporaryDir dir;
    AvisosGrabados avisos;
    Instalacion inst(dir.path());
    const QString ruta = dir.filePath(QStringLiteral("no-existe.fdb"));
    escribir(inst.ruta(Instalacion::kArchivo), "RUTABD=" + ruta.toLocal8Bit() + "\n");
    fijarFormatoNumerico();
    EXPECT_EQ(ConectarBase(inst, avisos), nullptr);
    // the Spanish sentence, then the engine's own reason (the missing file)
    EXPECT_TRUE(avisos.ultimo().startsWith(QStringLiteral("Imposible conectar con la base de "
                                                          "datos : ") +
                                           ruta + QStringLiteral("\n\nMotivo: ")))
        << avisos.ultimo().toStdString();
    EXPECT_TRUE(avisos.ultimo().contains(QStringLiteral("No such file")))
        << avisos.ultimo().toStdString();
}

// A folder with an accent: what this program writes reads back the same on every later start,
// and the file of an older installation (Windows-1252 bytes) still reads.
TEST(Instalacion, RutaConTildesIdaYVuelta) {
    QTemporaryDir dir;
    AvisosGrabados avisos;
    const QString ruta = QStringLiteral("/home/josé/parqueadero/estacionadero.fdb");
    ASSERT_TRUE(Instalacion::escribir(dir.path(), ruta));
    Instalacion inst(dir.path());
    EXPECT_EQ(inst.LeerInstalacion(avisos), ruta);
    EXPECT_EQ(inst.LeerInstalacion(avisos), ruta);

    QFile antiguo(inst.ruta(Instalacion::kArchivo));
    ASSERT_TRUE(antiguo.open(QIODevice::WriteOnly));
    antiguo.write(QByteArray("RUTABD=C:\\Parqueadero\\A\xf1o\\BD.FDB\r\n"));
    antiguo.close();
    EXPECT_EQ(inst.LeerInstalacion(avisos), QStringLiteral("C:\\Parqueadero\\Año\\BD.FDB"));
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.ultimo().toStdString();
}

TEST(Instalacion, BaseAbiertaPorOtroPrograma) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("local.fdb"));
    pruebas::crearBaseNueva(ruta).reset();
    escribir(dir.filePath(Instalacion::kArchivo), "RUTABD=" + ruta.toLocal8Bit() + "\n");

    // Another program's embedded engine keeps the file while its session is open.
    QProcess otro;
    otro.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), ruta});
    ASSERT_TRUE(otro.waitForStarted());
    otro.write("SELECT 1 FROM RDB$DATABASE;\n");
    ASSERT_TRUE(otro.waitForReadyRead(10000));

    AvisosGrabados avisos;
    Instalacion inst(dir.path());
    fijarFormatoNumerico();
    EXPECT_EQ(ConectarBase(inst, avisos), nullptr);
    EXPECT_TRUE(avisos.ultimo().contains(QStringLiteral("está abierta por otro programa")))
        << avisos.ultimo().toStdString();
    EXPECT_FALSE(avisos.ultimo().contains(QStringLiteral("Interbase Cliente")));
    otro.closeWriteChannel();
    otro.waitForFinished();
}
