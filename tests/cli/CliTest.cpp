#include "Claves.h"
#include "TextoPdf.h"
#include "db/Conexion.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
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
    }
    const QString ahora = QStringLiteral("--ahora");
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

    // The day's cash: count, closing (with the invoice list: total less discount) and its
    // reprint.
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
    EXPECT_TRUE(leido().contains(" 00001 : 4000 : FD\r\n")) << leido().toStdString();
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
    EXPECT_TRUE(impreso.readAll().contains(" 00001 : 116100 : FD\r\n"));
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
