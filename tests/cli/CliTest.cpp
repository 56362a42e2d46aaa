#include "Claves.h"
#include "db/Conexion.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Salida {
    int codigo;
    QString out;
    QString err;
};

// Runs the command-line program in a folder, with no terminal.
Salida cli(const QString& carpeta, const QStringList& argumentos) {
    QProcess p;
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
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(CliTest, AjustesYContadores) {
    EXPECT_EQ(cli(dir_.path(),
                  {QStringLiteral("var"), QStringLiteral("GPefijoFactVen"), QStringLiteral("FE")})
                  .codigo,
              0);
    auto r = cli(dir_.path(), {QStringLiteral("var"), QStringLiteral("GPefijoFactVen")});
    EXPECT_EQ(r.out, QStringLiteral("FE\n"));
    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("siguiente-factura")}).out,
              QStringLiteral("00001\n"));
    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("siguiente-factura")}).out,
              QStringLiteral("00002\n"));
    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("siguiente-contrato")}).out,
              QStringLiteral("00001\n"));
    r = cli(dir_.path(), {QStringLiteral("codigo-verificacion"), QStringLiteral("15/03/2024"),
                          QStringLiteral("14:05:09"), QStringLiteral("77")});
    EXPECT_EQ(r.out, QStringLiteral("7286409015140509-\n"));
    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("migrar")}).codigo, 0);
}

TEST_F(CliTest, ErroresConMensajeYCodigo) {
    QTemporaryDir vacio;
    auto r = cli(vacio.path(), {QStringLiteral("var"), QStringLiteral("GEmpresa")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No se encontró el archivo BDESTACIONADERO.inf")));

    // The installation folder may be named instead of being the working directory.
    r = cli(vacio.path(), {QStringLiteral("--instalacion"), dir_.path(), QStringLiteral("var"),
                           QStringLiteral("GEmpresa")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();

    r = cli(dir_.path(), {QStringLiteral("crear-base"), QStringLiteral("otra.fdb")});
    EXPECT_NE(r.codigo, 0); // no terminal to ask the password on
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("otra.fdb"))));

    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("no-existe")}).codigo, 2);
    EXPECT_EQ(cli(dir_.path(),
                  {QStringLiteral("--ahora"), QStringLiteral("ayer"), QStringLiteral("migrar")})
                  .codigo,
              2);
}

TEST_F(CliTest, CaminoDeUnVehiculo) {
    {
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
        c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                                   "('GPefijoFactVen', 'FE')"));
        c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                                   "('GDiaOper', '15/03/2024')"));
        // A cashier of an older installation, password in the clear, and a second vehicle.
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES "
                                   "('C2', 'LUIS', 'CLARA')"));
        c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT "
                                   "'ABC111', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) "
                                   "FROM TIPOVEHI"));
    }
    const QString ahora = QStringLiteral("--ahora");
    const auto leerImpreso = [&] {
        QFile f(dir_.filePath(QStringLiteral("Impreso.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto r =
        cli(dir_.path(), {ahora, QStringLiteral("15/03/2024 08:00:00"), QStringLiteral("entrada"),
                          QStringLiteral("xyz987"), QStringLiteral("--cajero"),
                          QStringLiteral("c1"), QStringLiteral("--clave"), QStringLiteral("mala")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Contraseña Incorrecta")));

    r = cli(dir_.path(),
            {ahora, QStringLiteral("15/03/2024 08:00:00"), QStringLiteral("entrada"),
             QStringLiteral("XYZ987"), QStringLiteral("--cajero"), QStringLiteral("C1"),
             QStringLiteral("--clave"), QStringLiteral("clave")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("7286409015080000-C1\n"));
    // The entry ticket is written (and sent) as the window does.
    EXPECT_TRUE(leerImpreso().contains("Tique No :  7286409015080000-C1"))
        << leerImpreso().toStdString();

    // The sign-in of the dialogs: the clear password is accepted once and replaced by its hash.
    r = cli(dir_.path(),
            {ahora, QStringLiteral("15/03/2024 08:30:00"), QStringLiteral("entrada"),
             QStringLiteral("ABC111"), QStringLiteral("--cajero"), QStringLiteral("c2"),
             QStringLiteral("--clave"), QStringLiteral("clara")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        const QString pass =
            c->primera(QStringLiteral("SELECT PASS FROM CAJERO WHERE CODIGO = 'C2'"))->texto(0);
        EXPECT_TRUE(est::claves::esHash(pass)) << pass.toStdString();
        EXPECT_TRUE(est::claves::verificar(QStringLiteral("CLARA"), pass));
    }

    r = cli(dir_.path(),
            {ahora, QStringLiteral("15/03/2024 10:11:00"), QStringLiteral("salida"),
             QStringLiteral("XYZ987"), QStringLiteral("--cajero"), QStringLiteral("C1"),
             QStringLiteral("--clave"), QStringLiteral("CLAVE"), QStringLiteral("--descuento"),
             QStringLiteral("1000"), QStringLiteral("--recibido"), QStringLiteral("10000")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto fila = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(fila.value(QStringLiteral("CONS")).toString(), QStringLiteral("00001"));
    EXPECT_EQ(fila.value(QStringLiteral("CODPREFIJO")).toString(), QStringLiteral("FE"));
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("TOTAL")).toDouble(), 5000);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("DESCU")).toDouble(), 1000);
    EXPECT_EQ(fila.value(QStringLiteral("FECHAINI")).toString(), QStringLiteral("15/03/2024"));
    QFile impreso(dir_.filePath(QStringLiteral("Impreso.txt")));
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    const QByteArray recibo = impreso.readAll();
    EXPECT_TRUE(recibo.contains("Fact. Venta: 00001\r\n")) << recibo.toStdString();
    EXPECT_TRUE(recibo.endsWith("\x1bi"));

    r = cli(dir_.path(),
            {ahora, QStringLiteral("15/03/2024 10:12:00"), QStringLiteral("salida"),
             QStringLiteral("XYZ987"), QStringLiteral("--cajero"), QStringLiteral("C1"),
             QStringLiteral("--clave"), QStringLiteral("CLAVE")});
    EXPECT_EQ(r.codigo, 1); // no longer inside

    r = cli(dir_.path(),
            {QStringLiteral("liquidar"), QStringLiteral("--tipo"), QStringLiteral("01"),
             QStringLiteral("--entrada"), QStringLiteral("15/03/2024 08:00"),
             QStringLiteral("--salida"), QStringLiteral("15/03/2024 10:11")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto liq = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_DOUBLE_EQ(liq.value(QStringLiteral("VlrTotal")).toDouble(), 6000);
    EXPECT_EQ(liq.value(QStringLiteral("Lblvalortotal")).toString(), QStringLiteral("6,000.00"));
    EXPECT_EQ(liq.value(QStringLiteral("EdTotHoras")).toString(), QStringLiteral("02:11"));

    // The day's cash: count, closing (with the invoice list: what each invoice charged) and
    // its reprint.
    const auto leido = [&] {
        QFile f(dir_.filePath(QStringLiteral("Impreso.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    r = cli(dir_.path(), {ahora, QStringLiteral("15/03/2024 20:00:00"), QStringLiteral("arqueo"),
                          QStringLiteral("c1")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(leido().contains("Cajero  No: C1 ANA\r\n"));
    r = cli(dir_.path(), {ahora, QStringLiteral("15/03/2024 20:00:00"), QStringLiteral("--si"),
                          QStringLiteral("cierre"), QStringLiteral("--detalle")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // 6,000 less 1,000, stored as charged.
    EXPECT_TRUE(leido().contains(" 00001 : 5000 : FD\r\n")) << leido().toStdString();
    r = cli(dir_.path(), {QStringLiteral("--si"), QStringLiteral("cierre")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral(" No hay Cierre Pendiente ")));
    r = cli(dir_.path(), {QStringLiteral("reimprimir-cierre"), QStringLiteral("15/03/2024")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(leido().contains("00001 AL 00001"));
}

// The electronic-invoice commands on one stored invoice of the walk-in customer.
TEST_F(CliTest, DocumentoQrYPdfDeUnaFactura) {
    {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        const QDateTime dia(QDate(2024, 3, 15), QTime(0, 0));
        c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (TIPVEHID, CODTIPO, TARIFA) VALUES "
                                   "(5, '01', 1000)"));
        c->ejecutar(QStringLiteral("INSERT INTO MARCA (MARCAID, CODMARCA) VALUES (5, 'MZ')"));
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE) VALUES "
                                   "(5, 'C1', 'ANA')"));
        c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (VEHID, PLACA, TIPVEHID, MARCAID, TERID) "
                                   "SELECT 5, 'XYZ987', 5, 5, MIN(TERID) FROM TERCEROS"));
        c->ejecutar(QStringLiteral("INSERT INTO VENTAS (VENTASID, FECHAVEN, CERRADO) VALUES "
                                   "(5, ?, 'N')"),
                    {dia});
        c->ejecutar(QStringLiteral("INSERT INTO HISTOMOV (HMOVID, VEHID, FECHAINI, HORAINI, "
                                   "FECHAFIN, HORAFIN, CAJEROID, VENTASID, CONS, CODPREFIJO, "
                                   "SUBTOTAL, IVA, TOTAL, PORCIVA, HORAS, SUBTOTALART, IVAART) "
                                   "VALUES (5, 5, ?, '08:00', ?, '10:11', 5, 5, '7', 'FE', 3000, "
                                   "570, 3570, 19, 3, 1000, 190)"),
                    {dia, dia});
        c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                                   "('GNit', '800111222-3')"));
    }
    auto r =
        cli(dir_.path(), {QStringLiteral("documento-fel"), QStringLiteral("5"),
                          QStringLiteral("--fecha-envio"), QStringLiteral("2024-03-15T10:12")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto factura = QJsonDocument::fromJson(r.out.toUtf8())
                             .object()
                             .value(QStringLiteral("FACTURA"))
                             .toObject();
    EXPECT_EQ(factura.value(QStringLiteral("NUMFAC")).toString(), QStringLiteral("FE7"));
    EXPECT_EQ(factura.value(QStringLiteral("FECHAENVIO")).toString(),
              QStringLiteral("2024-03-15T10:12"));
    EXPECT_FALSE(factura.contains(QStringLiteral("CUFE")) ||
                 factura.contains(QStringLiteral("PDF")));

    r = cli(dir_.path(), {QStringLiteral("qr"), QStringLiteral("5")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("NumFac: FE7\r\nFecFac: 2024-03-15\r\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\r\nValToIFac: 3570.00\r\nCUFE: \r\n")));

    const QString pdf = dir_.filePath(QStringLiteral("factura.pdf"));
    r = cli(dir_.path(), {QStringLiteral("pdf"), QStringLiteral("5"), pdf});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archivo.read(4) == "%PDF");

    // Without a service address nothing is sent.
    r = cli(dir_.path(), {QStringLiteral("enviar-fel"), QStringLiteral("5")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Inconvenientes al conectar con el API")));
}
