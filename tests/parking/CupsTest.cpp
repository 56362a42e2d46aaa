#include "AjustesPorClave.h"
#include "BaseDePrueba.h"
#include "parking/ImpresionRaw.h"
#include "parking/Puertos.h"
#include "parking/SalidaCups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <cups/cups.h>

namespace est::pruebas {
namespace {

void escribir(const QString& ruta, const QByteArray& texto) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

// A private CUPS daemon on a free loopback port with one raw queue "Recibos" whose device is a
// file: a test backend appends every job to it.
class CupsTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd"))) {
            GTEST_SKIP() << "cupsd no está instalado";
        }
        {
            QTcpServer libre;
            ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
            puerto_ = libre.serverPort();
        }
        const QString raiz = ruta(QStringLiteral("cups"));
        for (const char* d : {"spool", "tmp", "cache", "state", "log", "bin/backend"}) {
            ASSERT_TRUE(QDir(raiz).mkpath(QLatin1String(d)));
        }
        QFile::setPermissions(raiz + QStringLiteral("/tmp"), QFile::Permissions(0x7777));
        for (const char* d : {"filter", "daemon", "notifier"}) {
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(d),
                        raiz + QStringLiteral("/bin/") + QLatin1String(d));
        }
        const QString backend = raiz + QStringLiteral("/bin/backend/archivo");
        escribir(backend,
                 "#!/bin/sh\n"
                 "[ $# -eq 0 ] && { echo 'file archivo \"Unknown\" \"Archivo\"'; exit 0; }\n"
                 "f=\"${DEVICE_URI#archivo:}\"\n"
                 "if [ -n \"$6\" ]; then cat \"$6\" >> \"$f\"; else cat >> \"$f\"; fi\n");
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        escribir(
            raiz + QStringLiteral("/cupsd.conf"),
            QStringLiteral("Listen 127.0.0.1:%1\nLogLevel warn\nBrowsing No\n"
                           "DefaultAuthType None\n<Location />\n Order allow,deny\n Allow all\n"
                           "</Location>\n<Location /admin>\n Order allow,deny\n Allow all\n"
                           "</Location>\n")
                .arg(puerto_)
                .toUtf8());
        escribir(raiz + QStringLiteral("/cups-files.conf"),
                 QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                "CacheDir %1/cache\nStateDir %1/state\nServerBin %1/bin\n"
                                "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                "PageLog %1/log/page_log\n")
                     .arg(raiz)
                     .toUtf8());
        cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                     {QStringLiteral("-f"), QStringLiteral("-c"),
                      raiz + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                      raiz + QStringLiteral("/cups-files.conf")});
        if (!cupsd_.waitForStarted() || !escucha()) {
            GTEST_SKIP() << "cupsd no arrancó: " << cupsd_.readAllStandardError().toStdString();
        }
        servidor_ = QStringLiteral("127.0.0.1:%1").arg(puerto_);
        salida_ = ruta(QStringLiteral("salida.bin"));
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"),
                      {QStringLiteral("-h"), servidor_, QStringLiteral("-p"),
                       QStringLiteral("Recibos"), QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("archivo:") + salida_, QStringLiteral("-m"),
                       QStringLiteral("raw")});
        if (!lpadmin.waitForFinished(10000) || lpadmin.exitCode() != 0) {
            GTEST_SKIP() << "lpadmin falló: " << lpadmin.readAllStandardError().toStdString();
        }
        cupsSetServer(servidor_.toUtf8().constData());
    }

    void TearDown() override {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            cupsd_.waitForFinished(5000);
        }
        BaseDePrueba::TearDown();
    }

    bool escucha() {
        for (int i = 0; i < 50; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, puerto_);
            if (s.waitForConnected(100)) {
                return true;
            }
            if (cupsd_.state() == QProcess::NotRunning) {
                return false;
            }
            QThread::msleep(100);
        }
        return false;
    }

    // The printed bytes, once the job has gone through (at most 10 s).
    QByteArray impreso(qsizetype esperados) {
        for (int i = 0; i < 100; ++i) {
            QFile f(salida_);
            if (f.open(QIODevice::ReadOnly) && f.size() >= esperados) {
                return f.readAll();
            }
            QThread::msleep(100);
        }
        QFile f(salida_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QProcess cupsd_;
    quint16 puerto_ = 0;
    QString servidor_, salida_;
};

TEST_F(CupsTest, ImprimirRawEnviaLosBytesDecodificados) {
    EXPECT_FALSE(ImprimirRaw(avisos_, QStringLiteral("recib"), QStringLiteral("A\\x4Z")));
    ASSERT_TRUE(ImprimirRaw(avisos_, QStringLiteral("recib"),
                            QStringLiteral("A\\x41\\066 Año\\x0D\\x0A\\027i")));
    EXPECT_EQ(avisos_.textos(),
              QStringList({QStringLiteral("Recibos"), QStringLiteral("Recibos")}));
    // only the good job was printed: the bad escape sent nothing
    EXPECT_EQ(impreso(10), QByteArray("AAB A\xf1o\r\n\x1bi"));
}

TEST_F(CupsTest, UnPuertoPuedeSerUnaColaDeImpresion) {
    est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GDestinoLPT1"),
                               QStringLiteral("cups:Recibos"));
    Puertos puertos(global().ajustes());
    ASSERT_TRUE(puertos.enviar(QStringLiteral("\\LPT1"), QByteArray(" tique\r\n\x1bi")));
    ASSERT_TRUE(puertos.enviar(QStringLiteral("\\\\CAJA01\\Recibos"), QByteArray("x")));
    EXPECT_EQ(impreso(11), QByteArray(" tique\r\n\x1bix"));
    EXPECT_FALSE(puertos.enviar(QStringLiteral("NoExiste"), QByteArray("x")));
}

// A graphic page from the command line: written as PDF and sent to the queue as one job,
// without the toolkit's printer (and so without Qt Widgets).
TEST_F(CupsTest, PaginaGraficaComoPdfALaCola) {
    report::Documento documento;
    documento.titulo = QStringLiteral("Tique");
    documento.paginas.push_back({QSizeF(80, 120), {}});
    ASSERT_TRUE(SalidaCups(QStringLiteral("Recibos")).imprimir(documento, false));
    EXPECT_TRUE(impreso(5).startsWith("%PDF-"));
    EXPECT_FALSE(SalidaCups(QStringLiteral("NoExiste")).imprimir(documento, false));
}

} // namespace
} // namespace est::pruebas
