#include <QDir>
#include <QFile>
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
