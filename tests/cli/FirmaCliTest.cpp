// How the command line signs its cashier in: the password from an option, standard input, the
// environment or the terminal, or the cashier's shift, the same for every money command.
#include "core/acceso/Claves.h"
#include "core/db/Conexion.h"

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

class FirmaCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto r = correr({QStringLiteral("crear-base"), QStringLiteral("est.fdb"),
                               QStringLiteral("--clave-admin"), QStringLiteral("x1")});
        ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
        QFile inf(dir_.filePath(QStringLiteral("BDESTACIONADERO.inf")));
        ASSERT_TRUE(inf.open(QIODevice::WriteOnly));
        inf.write("RUTABD=" + dir_.filePath(QStringLiteral("est.fdb")).toLocal8Bit() + "\n");
        inf.close();
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        auto c = est::db::Conexion::abrir(p);
        c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES "
                                   "('01', 2000, 'Horas')"));
        for (const char* placa : {"AAA111", "BBB222", "CCC333"}) {
            c->ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                                       "SELECT ?, MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM "
                                       "MARCA), (SELECT MIN(TERID) FROM TERCEROS) FROM TIPOVEHI"),
                        {QString::fromLatin1(placa)});
        }
        c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES (?, ?, ?)"),
                    {QStringLiteral("C1"), QStringLiteral("ANA"),
                     est::claves::hash(QStringLiteral("CLAVE"))});
        // The prefix, the operating day and 19 % VAT for the payment.
        c->ejecutar(QStringLiteral(
            "INSERT INTO VARIOS (VARIAB, CONTENIDO) SELECT 'GPefijoFactVen', 'FE' FROM "
            "RDB$DATABASE UNION ALL SELECT 'GDiaOper', '15/03/2024' FROM RDB$DATABASE UNION ALL "
            "SELECT 'GTiporegimen', '1' FROM RDB$DATABASE UNION ALL SELECT 'GPorciva', '19' FROM "
            "RDB$DATABASE UNION ALL SELECT 'GImp', '1' FROM RDB$DATABASE"));
    }

    // Runs the command line at 15/03/2024 `hora` with `entrada` as its standard input (no
    // terminal) and the cashier's password in the environment when given.
    Salida correr(QStringList argumentos, const QByteArray& entrada = {},
                  const QString& claveEnEntorno = {}, const QString& hora = {}) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("ESTACIONADERO_CLAVE"));
        if (!claveEnEntorno.isEmpty()) {
            entorno.insert(QStringLiteral("ESTACIONADERO_CLAVE"), claveEnEntorno);
        }
        if (!hora.isEmpty()) {
            argumentos =
                QStringList{QStringLiteral("--ahora"), QStringLiteral("15/03/2024 ") + hora} +
                argumentos;
        }
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.setWorkingDirectory(dir_.path());
        p.start(QStringLiteral(ESTACIONADERO_BIN) + QStringLiteral("/estacionadero-cli"),
                argumentos);
        p.write(entrada);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    Salida entrada(const QString& placa, QStringList firma, const QByteArray& entrada = {},
                   const QString& claveEnEntorno = {}) {
        return correr(QStringList{QStringLiteral("entrada"), placa, QStringLiteral("--cajero"),
                                  QStringLiteral("c1")} +
                          firma,
                      entrada, claveEnEntorno, QStringLiteral("08:00:00"));
    }
    int estadias() {
        est::db::ParametrosConexion p;
        p.baseDatos = dir_.filePath(QStringLiteral("est.fdb"));
        return est::db::Conexion::abrir(p)
            ->primera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO"))
            ->valor(0)
            .toInt();
    }
    QTemporaryDir dir_;
};

// Every source of the password, right and wrong; without any, no terminal and no shift, the
// command is refused naming the ways to give it, and nothing is written.
TEST_F(FirmaCliTest, LaClaveLlegaPorOpcionEntradaOEntorno) {
    struct Caso {
        const char* nombre;
        QStringList firma;
        QByteArray entrada;
        QString entorno;
        int codigo;
        const char* mensaje;
    };
    const QString clave = QStringLiteral("--clave");
    const QString deEntrada = QStringLiteral("--clave-entrada");
    const std::vector<Caso> casos = {
        {"sin clave", {}, {}, {}, 1, "--clave-entrada"},
        {"entrada estándar mala", {deEntrada}, "mala\n", {}, 1, "Contraseña Incorrecta"},
        {"entorno malo", {}, {}, QStringLiteral("mala"), 1, "Contraseña Incorrecta"},
        {"opción", {clave, QStringLiteral("clave")}, {}, {}, 0, ""},
        {"entrada estándar", {deEntrada}, "clave\r\n", {}, 0, ""},
        {"entorno", {}, {}, QStringLiteral("clave"), 0, ""},
    };
    const char* placas[] = {"AAA111", "BBB222", "CCC333"};
    int entradas = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto r =
            entrada(QString::fromLatin1(placas[entradas]), caso.firma, caso.entrada, caso.entorno);
        EXPECT_EQ(r.codigo, caso.codigo) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(caso.mensaje))) << r.err.toStdString();
        entradas += r.codigo == 0 ? 1 : 0;
        EXPECT_EQ(estadias(), entradas);
    }
}

// A monthly payment signs its cashier in as an exit does: refused without the password.
TEST_F(FirmaCliTest, ElPagoDeMensualidadPideLaClave) {
    auto r =
        correr({QStringLiteral("contrato"), QStringLiteral("AAA111"), QStringLiteral("--inicio"),
                QStringLiteral("01/01/2024"), QStringLiteral("--fin"), QStringLiteral("31/12/2024"),
                QStringLiteral("--valor"), QStringLiteral("100000")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QStringList pago = {QStringLiteral("pagar-mensualidad"),
                              QStringLiteral("AAA111"),
                              r.out.trimmed(),
                              QStringLiteral("--cajero"),
                              QStringLiteral("C1"),
                              QStringLiteral("--recibido"),
                              QStringLiteral("119000")};
    r = correr(pago);
    EXPECT_EQ(r.codigo, 1);
    r = correr(pago, {}, QStringLiteral("MALA"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Contraseña Incorrecta")));
    r = correr(pago, {}, QStringLiteral("clave"));
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"CONS\":\"00001\""))) << r.out.toStdString();
}

// A shift: signed in once with the password, then entries and exits without it, until it is
// closed; the file is the cashier's alone.
TEST_F(FirmaCliTest, UnTurnoEvitaLaClavePorCarro) {
    auto r = correr({QStringLiteral("iniciar-turno"), QStringLiteral("--cajero"),
                     QStringLiteral("c1"), QStringLiteral("--clave-entrada")},
                    "CLAVE\n", {}, QStringLiteral("07:00:00"));
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("15/03/2024 19:00:00\n")); // twelve hours by default
    const QStringList archivos =
        QDir(dir_.path()).entryList({QStringLiteral("BDESTACIONADERO.turno-*")}, QDir::Files);
    ASSERT_EQ(archivos.size(), 1);
    const auto permisos = QFile(dir_.filePath(archivos.first())).permissions();
    EXPECT_FALSE(permisos & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));

    r = entrada(QStringLiteral("AAA111"), {});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    r = correr({QStringLiteral("salida"), QStringLiteral("AAA111"), QStringLiteral("--cajero"),
                QStringLiteral("C1"), QStringLiteral("--recibido"), QStringLiteral("10000")},
               {}, {}, QStringLiteral("10:00:00"));
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();

    r = correr({QStringLiteral("cerrar-turno"), QStringLiteral("--cajero"), QStringLiteral("C1")},
               {}, {}, QStringLiteral("11:00:00"));
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    r = entrada(QStringLiteral("BBB222"), {});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(estadias(), 0);
}

// A database password file other users can read still works, with a warning.
TEST_F(FirmaCliTest, AvisaSiLaClaveDeLaBaseEsLegible) {
    QFile clave(dir_.filePath(QStringLiteral("BDESTACIONADERO.clave")));
    ASSERT_TRUE(clave.open(QIODevice::WriteOnly));
    clave.write("masterkey\n");
    clave.close();
    const QString aviso = QStringLiteral("puede ser leído por otros usuarios");
    clave.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    auto r = correr({QStringLiteral("var"), QStringLiteral("GDiaOper")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(aviso)) << r.err.toStdString();
    clave.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    r = correr({QStringLiteral("var"), QStringLiteral("GDiaOper")});
    EXPECT_FALSE(r.err.contains(aviso)) << r.err.toStdString();
}

} // namespace
