#include "BaseContableDePrueba.h"
#include "CliDePrueba.h"
#include "ServidorDePrueba.h"
#include "TextoPdf.h"
#include "core/acceso/Claves.h"
#include "core/ajustes/Ajustes.h"
#include "core/db/Conexion.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using est::pruebas::cli;
using est::pruebas::CliTest;
using est::pruebas::Salida;

TEST_F(CliTest, AjustesYContadores) {
    EXPECT_EQ(cli(dir_.path(),
                  {QStringLiteral("var"), QStringLiteral("GPefijoFactVen"), QStringLiteral("FE")})
                  .codigo,
              0);
    auto r = cli(dir_.path(), {QStringLiteral("var"), QStringLiteral("GPefijoFactVen")});
    EXPECT_EQ(r.out, QStringLiteral("FE\n"));
    // the counter of an empty prefix is the family's bare key
    EXPECT_EQ(cli(dir_.path(),
                  {QStringLiteral("var"), QStringLiteral("GConFactVen"), QStringLiteral("41")})
                  .codigo,
              0);
    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("var"), QStringLiteral("GConFactVen")}).out,
              QStringLiteral("41\n"));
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
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("Se buscó en: ") + QDir(vacio.path()).canonicalPath()) ||
        r.err.contains(QStringLiteral("Se buscó en: ") + vacio.path()))
        << r.err.toStdString();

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

// Help and version on stdout with status 0; bad usage is 2 everywhere, and no option is ever
// taken for a file name.
TEST_F(CliTest, AyudaVersionYMalUso) {
    struct Caso {
        QStringList argumentos;
        int codigo;
        const char* salida; // in stdout
    };
    const QString h = QStringLiteral("--help");
    const Caso casos[] = {
        {{h}, 0, "Comandos:"},
        {{QStringLiteral("-h")}, 0, "reporte tarifas"},
        {{QStringLiteral("--version")}, 0, "estacionadero-cli "},
        {{QStringLiteral("var"), h}, 0, "Uso: estacionadero-cli var CLAVE [VALOR]"},
        {{QStringLiteral("reporte"), QStringLiteral("tarifas"), h}, 0, "reporte tarifas [--pdf"},
        {{QStringLiteral("crear-base"), h, QStringLiteral("--clave-admin"), QStringLiteral("x1")},
         0,
         "crear-base RUTA"},
        {{QStringLiteral("crear-base"), QStringLiteral("--otra"), QStringLiteral("--clave-admin"),
          QStringLiteral("x1")},
         2,
         ""},
        {{QStringLiteral("crear-base"), QStringLiteral("b.fdb"), QStringLiteral("--clave-admin"),
          QStringLiteral("--otra")},
         2,
         ""},
        {{}, 2, ""},
        {{QStringLiteral("--instalacion")}, 2, ""},
        {{QStringLiteral("siguiente-factura"), QStringLiteral("sobra")}, 2, ""},
        {{QStringLiteral("entrada"), QStringLiteral("ABC123")}, 2, ""},
        {{QStringLiteral("salida"), QStringLiteral("--cajero"), QStringLiteral("C1")}, 2, ""},
    };
    QTemporaryDir vacio;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const auto r = cli(vacio.path(), c.argumentos);
        EXPECT_EQ(r.codigo, c.codigo) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String(c.salida))) << r.out.toStdString();
        EXPECT_TRUE(QDir(vacio.path()).isEmpty()); // no file named after an option
    }
}

TEST_F(CliTest, CaminoDeUnVehiculo) {
    {
        auto c = vehiculoYCajero();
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
    EXPECT_TRUE(leido().contains(" FE-00001 : 5000 : FD\r\n")) << leido().toStdString();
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

// The invoice an exit makes, as a PDF: a walk-in vehicle (no owner, as most are) is billed and
// its graphic invoice is written under the invoice's own prefix and number.
TEST_F(CliTest, PdfDeLaFacturaDeUnaSalida) {
    {
        auto c = vehiculoYCajero();
        for (const auto& [k, v] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"}}) {
            c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                        {QString::fromLatin1(k), QString::fromLatin1(v)});
        }
    }
    const QStringList cajero = {QStringLiteral("XYZ987"), QStringLiteral("--cajero"),
                                QStringLiteral("C1"), QStringLiteral("--clave"),
                                QStringLiteral("CLAVE")};
    const QString ahora = QStringLiteral("--ahora");
    auto r = cli(dir_.path(), QStringList{ahora, QStringLiteral("15/03/2024 08:00:00"),
                                          QStringLiteral("--si"), QStringLiteral("entrada")} +
                                  cajero);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // 2 h 5 min at 2,000 an hour: the 5 minutes are free, 4,000.
    r = cli(dir_.path(),
            QStringList{ahora, QStringLiteral("15/03/2024 10:05:00"), QStringLiteral("salida")} +
                cajero);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    QString hmovid, numero;
    {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        const auto fila =
            c->primera(QStringLiteral("SELECT HMOVID, CODPREFIJO, CONS, TOTAL FROM HISTOMOV"));
        ASSERT_TRUE(fila);
        hmovid = fila->texto(0);
        numero = fila->texto(1) + fila->texto(2);
        EXPECT_EQ(fila->texto(1), QStringLiteral("FE"));
        EXPECT_DOUBLE_EQ(fila->valor(3).toDouble(), 4000);
    }
    const QString pdf = dir_.filePath(QStringLiteral("salida.pdf"));
    r = cli(dir_.path(), {QStringLiteral("pdf"), hmovid, pdf});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = est::pruebas::textoPdf(pdf).simplified();
    if (texto.isEmpty()) {
        GTEST_SKIP() << "pdftotext no disponible";
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("XYZ987"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(numero)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("4,000"))) << texto.toStdString();
}

// Two days posted to a local accounting database: one line per voucher; a wrong password or a
// second run of the same days fails with the reason and writes nothing.
TEST_F(CliTest, ContabilizarUnRangoDeDias) {
    const QString rutaContable = dir_.filePath(QStringLiteral("contable.fdb"));
    // Closed at once: the embedded engine lets one process at a time open a file.
    est::pruebas::crearBaseContable(est::pruebas::loginDePrueba(rutaContable));
    {
        auto c = vehiculoYCajero();
        for (int d : {1, 2}) {
            c->ejecutar(QStringLiteral("INSERT INTO VENTAS (NROCOMPRA, FECHAVEN, CERRADO) VALUES "
                                       "(?, ?, 'S')"),
                        {QStringLiteral("ES2024030%1").arg(d), QDate(2024, 3, d)});
        }
        // 119 paid for 100 + 19 of VAT on the first day; nothing on the second.
        c->ejecutar(QStringLiteral(
            "INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CONS, TOTAL, SUBTOTALART, IVAART, "
            "HORAS) SELECT MIN(VEHID), (SELECT MIN(VENTASID) FROM VENTAS), (SELECT MIN(CAJEROID) "
            "FROM CAJERO), '1', 119, 100, 19, 1 FROM VEHICULO"));
        est::Ajustes ajustes(*c);
        ajustes.GrabarVarios(est::Ajuste::RutaContabilidad, rutaContable);
        for (const auto& cuenta : est::pruebas::kCuentasDePrueba) {
            ajustes.GrabarVarios(*est::Ajuste::buscar(QString::fromLatin1(cuenta.clave)),
                                 QString::fromLatin1(cuenta.codigo));
        }
    }
    const QStringList rango = {QStringLiteral("contabilizar"),
                               QStringLiteral("--desde"),
                               QStringLiteral("01/03/2024"),
                               QStringLiteral("--hasta"),
                               QStringLiteral("02/03/2024"),
                               QStringLiteral("--prefijo"),
                               QStringLiteral("00")};
    auto r = cli(dir_.path(),
                 rango + QStringList{QStringLiteral("--clave-admin"), QStringLiteral("mala")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Contraseña Incorrecta")));

    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ESTACIONADERO_CLAVE_ADMIN"), QStringLiteral("x1"));
    r = cli(dir_.path(), rango, entorno);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("01/03/2024 20240301 4 119.00 119.00\n"
                                    "02/03/2024 20240302 0 0.00 0.00\n"));

    r = cli(dir_.path(), rango, entorno);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Ya fue generado a Contabilidad el Dia 01/03/2024")))
        << r.err.toStdString();
    auto contable = est::db::Conexion::abrir(est::pruebas::loginDePrueba(rutaContable));
    EXPECT_EQ(contable->primera(QStringLiteral("SELECT COUNT(*) FROM MOVI"))
                  ->entero(QStringLiteral("COUNT")),
              2);

    r = cli(dir_.path(), {QStringLiteral("contabilizar"), QStringLiteral("--desde"),
                          QStringLiteral("01/03/2024")});
    EXPECT_EQ(r.codigo, 2);
}

// What a setting cannot hold is refused naming the setting, and nothing is stored or cut: a
// number that is not finite or out of range, a text longer than the column. An administrator
// password longer than the sign-in field takes is refused at creation.
TEST_F(CliTest, ValoresQueNoCabenSeRechazan) {
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("GTiempoMin"), QStringLiteral("nan")},
        {QStringLiteral("GPorciva"), QStringLiteral("1e300")},
        {QStringLiteral("GTIEMPOFEL"), QStringLiteral("3000000")},
        {QStringLiteral("GEmpresa"), QStringLiteral("HOLA!") + QString(65536, QLatin1Char('x'))},
    };
    for (const auto& [clave, valor] : casos) {
        SCOPED_TRACE(clave.toStdString());
        const auto r = cli(dir_.path(), {QStringLiteral("var"), clave, valor});
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.err.contains(clave)) << r.err.toStdString();
        EXPECT_EQ(cli(dir_.path(), {QStringLiteral("var"), clave}).out, QStringLiteral("\n"));
    }

    // A name that is no setting of the table (a typo, another case) is refused, not read as "".
    for (const QString& clave : {QStringLiteral("GEMPRESA"), QStringLiteral("GPorcIva")}) {
        SCOPED_TRACE(clave.toStdString());
        const auto leido = cli(dir_.path(), {QStringLiteral("var"), clave});
        EXPECT_EQ(leido.codigo, 1);
        EXPECT_TRUE(leido.err.contains(clave)) << leido.err.toStdString();
    }
    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("var"), QStringLiteral("GDestinoLPT1"),
                                QStringLiteral("/dev/null")})
                  .codigo,
              0);

    const auto r =
        cli(dir_.path(), {QStringLiteral("crear-base"), QStringLiteral("larga.fdb"),
                          QStringLiteral("--clave-admin"), QStringLiteral("ONCELETRAS1")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("más de 10 caracteres"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("larga.fdb"))));
}

// A contract of a year from the command line, its instalments as JSON lines, the payment of
// the first one (100,000 + 19 % = 119,000 less 4,000) and of an annulled one.
TEST_F(CliTest, ContratoYPagoDeMensualidades) {
    {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES "
                                   "('01', 2000, 'Horas')"));
        c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) SELECT "
                                   "'XYZ987', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA), "
                                   "(SELECT MIN(TERID) FROM TERCEROS) FROM TIPOVEHI"));
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES (?, ?, ?)"),
                    {QStringLiteral("C1"), QStringLiteral("ANA"),
                     est::claves::hash(QStringLiteral("CLAVE"))});
        for (const auto& [clave, valor] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"},
              std::pair{"GTiporegimen", "1"}, std::pair{"GPorciva", "19"},
              std::pair{"GImp", "1"}}) {
            c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                        {QString::fromLatin1(clave), QString::fromLatin1(valor)});
        }
    }
    auto r = cli(dir_.path(), {QStringLiteral("contrato"), QStringLiteral("xyz987"),
                               QStringLiteral("--inicio"), QStringLiteral("01/01/2023"),
                               QStringLiteral("--fin"), QStringLiteral("31/12/2023")});
    EXPECT_EQ(r.codigo, 1); // no value
    EXPECT_TRUE(r.err.contains(QStringLiteral("Debe digitar un Valor para el Contrato ")));
    r = cli(dir_.path(),
            {QStringLiteral("contrato"), QStringLiteral("xyz987"), QStringLiteral("--inicio"),
             QStringLiteral("01/01/2023"), QStringLiteral("--fin"), QStringLiteral("31/12/2023"),
             QStringLiteral("--valor"), QStringLiteral("100000"), QStringLiteral("--observa"),
             QStringLiteral("ANUAL")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QString numero = r.out.trimmed();
    EXPECT_EQ(numero, QStringLiteral("00001")); // a refused attempt takes no number

    r = cli(dir_.path(), {QStringLiteral("mensualidades"), numero});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QStringList lineas = r.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lineas.size(), 12);
    const auto doce = QJsonDocument::fromJson(lineas.last().toUtf8()).object();
    EXPECT_EQ(doce.value(QStringLiteral("CONSEC")).toInteger(), 12);
    EXPECT_EQ(doce.value(QStringLiteral("FECHAINI")).toString(), QStringLiteral("08/12/2023"));
    EXPECT_EQ(doce.value(QStringLiteral("FECHAFIN")).toString(), QStringLiteral("07/01/2024"));
    EXPECT_TRUE(doce.value(QStringLiteral("FECHAPAGO")).isNull());

    // The cashier signs in as for an exit: the password from the environment.
    auto conClave = QProcessEnvironment::systemEnvironment();
    conClave.insert(QStringLiteral("ESTACIONADERO_CLAVE"), QStringLiteral("clave"));
    const QString ahora = QStringLiteral("--ahora");
    r = cli(dir_.path(),
            {ahora, QStringLiteral("15/03/2024 09:30:00"), QStringLiteral("pagar-mensualidad"),
             QStringLiteral("xyz987"), numero, QStringLiteral("--cajero"), QStringLiteral("c1"),
             QStringLiteral("--descuento"), QStringLiteral("4000"), QStringLiteral("--recibido"),
             QStringLiteral("120000")},
            conClave);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto fila = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(fila.value(QStringLiteral("TIPO")).toString(), QStringLiteral("S"));
    EXPECT_EQ(fila.value(QStringLiteral("CONS")).toString(), QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("TOTAL")).toDouble(), 119000);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("DESCU")).toDouble(), 4000);
    EXPECT_EQ(fila.value(QStringLiteral("FECHAINI")).toString(), QStringLiteral("01/01/2023"));
    QFile impreso(dir_.filePath(QStringLiteral("Impreso.txt")));
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    const QByteArray recibo = impreso.readAll();
    EXPECT_TRUE(recibo.contains("FACTURA DE VENTA No.00001\r\n")) << recibo.toStdString();
    // 120,000 received for 115,000 to pay: 5,000 change.
    EXPECT_TRUE(recibo.contains("Cambio      : " + QByteArray("$5,000.00").rightJustified(23)));

    r = cli(dir_.path(), {QStringLiteral("mensualidades"), numero});
    const auto primera =
        QJsonDocument::fromJson(r.out.split(QLatin1Char('\n')).first().toUtf8()).object();
    EXPECT_EQ(primera.value(QStringLiteral("FECHAPAGO")).toString(), QStringLiteral("15/03/2024"));
    EXPECT_DOUBLE_EQ(primera.value(QStringLiteral("VALOR")).toDouble(), 115000);

    // Annulled without the administrator's password: nothing happens.
    r = cli(dir_.path(),
            {QStringLiteral("pagar-mensualidad"), QStringLiteral("XYZ987"), numero,
             QStringLiteral("--cajero"), QStringLiteral("C1"), QStringLiteral("--anular"),
             QStringLiteral("--clave-admin"), QStringLiteral("mala")},
            conClave);
    EXPECT_EQ(r.codigo, 1);
    r = cli(dir_.path(),
            {QStringLiteral("pagar-mensualidad"), QStringLiteral("XYZ987"), numero,
             QStringLiteral("--cajero"), QStringLiteral("C1"), QStringLiteral("--anular"),
             QStringLiteral("--clave-admin"), QStringLiteral("x1")},
            conClave);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto anulada = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(anulada.value(QStringLiteral("CONS")).toString(), QStringLiteral("00002"));
    EXPECT_DOUBLE_EQ(anulada.value(QStringLiteral("TOTAL")).toDouble(), 0);
    r = cli(dir_.path(), {QStringLiteral("mensualidades"), numero});
    const auto segunda =
        QJsonDocument::fromJson(r.out.split(QLatin1Char('\n')).at(1).toUtf8()).object();
    EXPECT_TRUE(segunda.value(QStringLiteral("FECHAPAGO")).isNull());
}

// The reports over a day billed and closed through the command line: what the exit stored
// (6,000 for 3 hours, 1,000 off) is what the reports count, once.
TEST_F(CliTest, ReportesDeUnDiaCerrado) {
    {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TARIFCUARTA, "
                                   "TIPOFACT) VALUES ('01', 'CARRO', 2000, 500, 'Horas')"));
        c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT "
                                   "'XYZ987', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) "
                                   "FROM TIPOVEHI"));
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES (?, ?, ?)"),
                    {QStringLiteral("C1"), QStringLiteral("ANA"),
                     est::claves::hash(QStringLiteral("CLAVE"))});
        for (const auto& [k, v] : {std::pair{"GPefijoFactVen", "FE"},
                                   std::pair{"GDiaOper", "15/03/2024"}, std::pair{"GImp", "1"}}) {
            c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                        {QString::fromLatin1(k), QString::fromLatin1(v)});
        }
    }
    const QString ahora = QStringLiteral("--ahora");
    const QStringList cajero{QStringLiteral("XYZ987"), QStringLiteral("--cajero"),
                             QStringLiteral("C1"), QStringLiteral("--clave"),
                             QStringLiteral("CLAVE")};
    ASSERT_EQ(cli(dir_.path(), QStringList{ahora, QStringLiteral("15/03/2024 08:00:00"),
                                           QStringLiteral("entrada")} +
                                   cajero)
                  .codigo,
              0);
    ASSERT_EQ(
        cli(dir_.path(),
            QStringList{ahora, QStringLiteral("15/03/2024 10:11:00"), QStringLiteral("salida")} +
                cajero + QStringList{QStringLiteral("--descuento"), QStringLiteral("1000")})
            .codigo,
        0);
    const auto leido = [&] {
        QFile f(dir_.filePath(QStringLiteral("Impreso.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    const QStringList dia{ahora, QStringLiteral("16/03/2024 20:00:00"), QStringLiteral("reporte")};
    const QStringList rango{QStringLiteral("--desde"), QStringLiteral("15/03/2024"),
                            QStringLiteral("--hasta"), QStringLiteral("16/03/2024")};
    // Open day: the summary counts nothing yet.
    auto r = cli(dir_.path(), dia + QStringList{QStringLiteral("resumen-ventas")} + rango);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(leido().contains(QStringLiteral("TOTAL NETO      :                 $.00\r\n")))
        << leido().toStdString();
    ASSERT_EQ(cli(dir_.path(), {QStringLiteral("--si"), QStringLiteral("cierre")}).codigo, 0);
    r = cli(dir_.path(), dia + QStringList{QStringLiteral("resumen-ventas")} + rango);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(leido().contains(QStringLiteral("TOTAL FACTURADO :            $6,000.00\r\n")));
    EXPECT_TRUE(leido().contains(QStringLiteral("TOTAL NETO      :            $5,000.00\r\n")));

    const QString pdf = dir_.filePath(QStringLiteral("fiscal.pdf"));
    r = cli(dir_.path(),
            dia +
                QStringList{QStringLiteral("ventas-tipo"), QStringLiteral("--control-fiscal"),
                            QStringLiteral("--detalle"), QStringLiteral("--pdf"), pdf} +
                rango);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    for (const char* linea :
         {"TOTAL FACTURADO :            $5,000.00\r\n", "Neto           :            $5,000.00\r\n",
          "FE00001 AL FE00001\r\n", "FE00001 :            $5,000.00 FD\r\n"}) {
        EXPECT_TRUE(leido().contains(QString::fromLatin1(linea))) << linea;
    }
    EXPECT_TRUE(QFile::exists(pdf));

    // 08:00 to 10:11 is 2.11 "hours": 8 whole quarters; its value is what the stay charged,
    // 6,000 less the discount of 1,000 (not 8 quarters of 500).
    r = cli(dir_.path(),
            dia + QStringList{QStringLiteral("estadisticas"), QStringLiteral("--desde"),
                              QStringLiteral("15/03/2024 07:00"), QStringLiteral("--hasta"),
                              QStringLiteral("15/03/2024")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto fila = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(fila.value(QStringLiteral("conjunto")).toString(), QStringLiteral("Data"));
    EXPECT_EQ(fila.value(QStringLiteral("tipo")).toString(), QStringLiteral("CARRO"));
    EXPECT_EQ(fila.value(QStringLiteral("hora")).toInt(), 8);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("valor")).toDouble(), 5000);

    r = cli(dir_.path(), dia + QStringList{QStringLiteral("no-existe")});
    EXPECT_EQ(r.codigo, 2);
    r = cli(dir_.path(),
            dia + QStringList{QStringLiteral("resumen-ventas"), QStringLiteral("--desde"),
                              QStringLiteral("  /  /    ")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Fecha NO válida")));
}

// A lot set up by script bills a car by the minute from entry to closing: the type through
// the table rules (refused above the legal cap, then created), 49 h 10 min 25 s inside with
// VAT included and a full-day maximum, and every reader of the invoice agrees on the price.
// By hand: 2 full days at 50,000 + 70 minutes at 230 = 116,100. Per minute 230 / 1.19 =
// 193.28 + 36.72 VAT; the days 100,000 / 1.19 = 84,033.61 + 15,966.39 VAT.
TEST_F(CliTest, MinutosDeLaEntradaAlCierre) {
    const QString ahora = QStringLiteral("--ahora");
    const QStringList tipo = {QStringLiteral("tipo-vehiculo"), QStringLiteral("mi"),
                              QStringLiteral("--descripcion"), QStringLiteral("carro"),
                              QStringLiteral("--modo"),        QStringLiteral("minutos"),
                              QStringLiteral("--tope-minuto"), QStringLiteral("230"),
                              QStringLiteral("--tarifa-dia"),  QStringLiteral("50,000")};
    auto r = cli(dir_.path(),
                 tipo + QStringList{QStringLiteral("--tarifa-minuto"), QStringLiteral("231"),
                                    QStringLiteral("--clave-admin"), QStringLiteral("x1")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("La tarifa por minuto supera el tope legal de $230")))
        << r.err.toStdString();
    r = cli(dir_.path(),
            tipo + QStringList{QStringLiteral("--tarifa-minuto"), QStringLiteral("230"),
                               QStringLiteral("--clave-admin"), QStringLiteral("mala")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Contraseña Incorrecta")));
    r = cli(dir_.path(),
            tipo + QStringList{QStringLiteral("--tarifa-minuto"), QStringLiteral("230"),
                               QStringLiteral("--clave-admin"), QStringLiteral("x1")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // An update keeps what it does not name.
    qputenv("ESTACIONADERO_CLAVE_ADMIN", "x1");
    r = cli(dir_.path(),
            {QStringLiteral("tipo-vehiculo"), QStringLiteral("MI"), QStringLiteral("--descripcion"),
             QStringLiteral("automovil"), QStringLiteral("--modo"), QStringLiteral("Minutos")});
    qunsetenv("ESTACIONADERO_CLAVE_ADMIN");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        const auto t = c->primera(QStringLiteral("SELECT * FROM TIPOVEHI"));
        EXPECT_EQ(t->texto(QStringLiteral("DESCRIP")), QStringLiteral("AUTOMOVIL"));
        EXPECT_EQ(t->texto(QStringLiteral("TIPOFACT")), QStringLiteral("Minutos"));
        EXPECT_DOUBLE_EQ(t->numero(QStringLiteral("TARIFMINUTO")), 230);
        EXPECT_DOUBLE_EQ(t->numero(QStringLiteral("TARIFDIA")), 50000);
        QStringList audit;
        for (const auto& f : c->consultar(
                 QStringLiteral("SELECT OPERACION, DOCUMENTO FROM LOGAUDI ORDER BY LOGID"))) {
            audit << f.texto(0) + QLatin1Char(' ') + f.texto(1);
        }
        EXPECT_EQ(audit, (QStringList{QStringLiteral("021 Insertar Tipo de Vehículo"),
                                      QStringLiteral("025 Cancelar Inserción de Tipo de Vehículo"),
                                      QStringLiteral("021 Insertar Tipo de Vehículo"),
                                      QStringLiteral("023 Grabar Tipo de Vehículo MI"),
                                      QStringLiteral("022 Editar Tipo de Vehículo MI"),
                                      QStringLiteral("023 Grabar Tipo de Vehículo MI")}));
        c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                                   "SELECT 'MIN001', (SELECT TIPVEHID FROM TIPOVEHI), "
                                   "(SELECT MIN(MARCAID) FROM MARCA), MIN(TERID) FROM TERCEROS"));
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES (?, ?, ?)"),
                    {QStringLiteral("C1"), QStringLiteral("ANA"),
                     est::claves::hash(QStringLiteral("CLAVE"))});
        for (const auto& [k, v] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"},
              std::pair{"GTiporegimen", "1"}, std::pair{"GPrecInclIVA", "S"},
              std::pair{"GPorciva", "19"}, std::pair{"GNit", "800111222-3"}}) {
            c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                        {QString::fromLatin1(k), QString::fromLatin1(v)});
        }
    }
    const QStringList cajero = {QStringLiteral("MIN001"), QStringLiteral("--cajero"),
                                QStringLiteral("C1"), QStringLiteral("--clave"),
                                QStringLiteral("CLAVE")};
    r = cli(dir_.path(), QStringList{ahora, QStringLiteral("13/03/2024 08:00:20"),
                                     QStringLiteral("--si"), QStringLiteral("entrada")} +
                             cajero);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    QFile tique(dir_.filePath(QStringLiteral("Impreso.txt")));
    ASSERT_TRUE(tique.open(QIODevice::ReadOnly));
    const QByteArray entrada = tique.readAll();
    tique.close();
    EXPECT_TRUE(entrada.contains("\r\n Tarifa   :  $230 por minuto\r\n Max. 24 h:  $50,000\r\n"))
        << entrada.toStdString();

    r = cli(dir_.path(),
            QStringList{ahora, QStringLiteral("15/03/2024 09:10:45"), QStringLiteral("salida")} +
                cajero);
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto fila = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("TOTAL")).toDouble(), 116100);
    EXPECT_EQ(fila.value(QStringLiteral("HORAS")).toInt(), 70);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("VRTARIFA")).toDouble(), 230);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("RECARGO")).toDouble(), 100000);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("SUBTOTALART")).toDouble(), 193.28);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("IVAART")).toDouble(), 36.72);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("SUBTOTALREC")).toDouble(), 84033.61);
    EXPECT_DOUBLE_EQ(fila.value(QStringLiteral("IVAREC")).toDouble(), 15966.39);
    const QString hmovid = QString::number(fila.value(QStringLiteral("HMOVID")).toInteger());

    QFile impreso(dir_.filePath(QStringLiteral("Impreso.txt")));
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    const QByteArray recibo = impreso.readAll();
    impreso.close();
    // Money column: "$" and the amount right-aligned in 23 columns.
    for (const char* linea :
         {"\r\n Minutos    : 2950\r\n", "\r\n Tarifa Minuto:                 $230.00\r\n",
          "\r\n Cobro por Dia:             $100,000.00\r\n",
          "\r\n Total a Pagar:             $116,100.00\r\n"}) {
        EXPECT_TRUE(recibo.contains(linea)) << linea << "\n" << recibo.toStdString();
    }

    r = cli(dir_.path(), {QStringLiteral("documento-fel"), hmovid, QStringLiteral("--fecha-envio"),
                          QStringLiteral("2024-03-15T09:11")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto documento = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const auto items = documento.value(QStringLiteral("DETALLES"))
                           .toObject()
                           .value(QStringLiteral("ITEMS"))
                           .toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject().value(QStringLiteral("CODIGO")).toString(), "ES001");
    EXPECT_DOUBLE_EQ(items[0].toObject().value(QStringLiteral("CANTIDAD")).toDouble(), 70);
    EXPECT_EQ(items[0].toObject().value(QStringLiteral("PRECIOBASE")).toString(), "193.28");
    EXPECT_EQ(items[1].toObject().value(QStringLiteral("CODIGO")).toString(), "ES003");
    EXPECT_DOUBLE_EQ(items[1].toObject().value(QStringLiteral("BASEDET")).toDouble(), 84033.61);
    EXPECT_EQ(documento.value(QStringLiteral("TOTALES"))
                  .toObject()
                  .value(QStringLiteral("PAGOTOTAL"))
                  .toString(),
              QStringLiteral("116100.00"));

    r = cli(dir_.path(), {QStringLiteral("qr"), hmovid});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\r\nValToIFac: 116100.00\r\n")))
        << r.out.toStdString();

    // The graphic invoice names the minutes charged at the rate.
    const QString factura = dir_.filePath(QStringLiteral("factura.pdf"));
    r = cli(dir_.path(), {QStringLiteral("pdf"), hmovid, factura});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QString grafica = est::pruebas::textoPdf(factura).simplified();
    EXPECT_TRUE(grafica.isEmpty() ||
                grafica.contains(QStringLiteral("Minutos: 70 x $230 por minuto")))
        << grafica.toStdString();

    r = cli(dir_.path(), {ahora, QStringLiteral("15/03/2024 20:00:00"), QStringLiteral("--si"),
                          QStringLiteral("cierre"), QStringLiteral("--detalle")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    EXPECT_TRUE(impreso.readAll().contains(" FE-00001 : 116100 : FD\r\n"));
    impreso.close();

    // liquidar takes seconds: 16 min 59 s are 16 minutes.
    r = cli(dir_.path(),
            {QStringLiteral("liquidar"), QStringLiteral("--tipo"), QStringLiteral("MI"),
             QStringLiteral("--entrada"), QStringLiteral("15/03/2024 08:00:20"),
             QStringLiteral("--salida"), QStringLiteral("15/03/2024 08:17:19")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const auto liq = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(liq.value(QStringLiteral("lblhoras")).toString(), QStringLiteral("16"));
    EXPECT_EQ(liq.value(QStringLiteral("LbTime")).toString(), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(liq.value(QStringLiteral("VlrTotal")).toDouble(), 16 * 230);

    // The tariff notice: one page with the header, the type, its rates, cap and maximum.
    const QString pdf = dir_.filePath(QStringLiteral("tarifas.pdf"));
    r = cli(dir_.path(), {ahora, QStringLiteral("15/03/2024 20:00:00"), QStringLiteral("reporte"),
                          QStringLiteral("tarifas"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    if (est::pruebas::paginasPdf(pdf) == 0) {
        GTEST_SKIP() << "pdftotext o pdfinfo no disponibles";
    }
    EXPECT_EQ(est::pruebas::paginasPdf(pdf), 1);
    const QString aviso = est::pruebas::textoPdf(pdf).simplified();
    for (const char* texto :
         {"TARIFAS VIGENTES", "NIT 800111222-3", "AUTOMOVIL", "Por minuto", "$230 por minuto",
          "Tope legal: $230 por minuto", "Máximo por cada 24 horas: $50,000",
          "Tiempo mínimo de cobro: 1 minuto(s)", "Valores con IVA incluido (19%)",
          "Impreso el 15/03/2024 a las 20:00"}) {
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(texto))) << texto << "\n"
                                                              << aviso.toStdString();
    }
}
