#include "AjustesPorClave.h"
#include "BaseDePrueba.h"
#include "parking/ImpresionRaw.h"
#include "parking/Puertos.h"
#include "parking/SalidaCups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    // The printed bytes, once the job has gone through (at most 10 s); the receipt queue's
    // unless another queue's file is named.
    QByteArray impreso(qsizetype esperados, QString archivo = {}) {
        if (archivo.isEmpty()) {
            archivo = salida_;
        }
        for (int i = 0; i < 100; ++i) {
            QFile f(archivo);
            if (f.open(QIODevice::ReadOnly) && f.size() >= esperados) {
                return f.readAll();
            }
            QThread::msleep(100);
        }
        QFile f(archivo);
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

// A graphic page from the command line: written as PDF and sent as one job to the queue for
// pages, without the toolkit's printer (and so without Qt Widgets). A RAW receipt queue would
// print the PDF's bytes as garbage: it is refused, saying so, and so is a missing queue.
TEST_F(CupsTest, PaginaGraficaComoPdfALaColaDePaginas) {
    // A queue with a driver that takes PDF as it is (the server's "-" filter).
    const QString ppd = ruta(QStringLiteral("paginas.ppd"));
    escribir(ppd, "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                  "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                  "*PCFileName: \"PAGINAS.PPD\"\n*Manufacturer: \"Prueba\"\n"
                  "*Product: \"(Paginas)\"\n*ModelName: \"Prueba Paginas\"\n"
                  "*ShortNickName: \"Prueba Paginas\"\n*NickName: \"Prueba Paginas\"\n"
                  "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
                  "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
                  "*Throughput: \"1\"\n*cupsFilter: \"application/pdf 0 -\"\n"
                  "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n"
                  "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n"
                  "*ImageableArea A4: \"0 0 595 842\"\n*DefaultPaperDimension: A4\n"
                  "*PaperDimension A4: \"595 842\"\n");
    const QString paginas = ruta(QStringLiteral("paginas.bin"));
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"),
                  {QStringLiteral("-h"), servidor_, QStringLiteral("-p"), QStringLiteral("Paginas"),
                   QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("archivo:") + paginas,
                   QStringLiteral("-P"), ppd});
    ASSERT_TRUE(lpadmin.waitForFinished(10000) && lpadmin.exitCode() == 0)
        << lpadmin.readAllStandardError().toStdString();

    report::Documento documento;
    documento.titulo = QStringLiteral("Tique");
    documento.paginas.push_back({QSizeF(80, 120), {}});
    ASSERT_TRUE(SalidaCups(avisos_, QStringLiteral("Paginas")).imprimir(documento, false))
        << avisos_.ultimo().toStdString();
    EXPECT_TRUE(impreso(5, paginas).startsWith("%PDF-"));

    const struct {
        const char* cola;
        const char* motivo;
    } rechazos[] = {{"Recibos", "es de recibos (RAW)"}, {"NoExiste", "No existe la cola"}};
    for (const auto& r : rechazos) {
        SCOPED_TRACE(r.cola);
        avisos_.mensajes.clear();
        EXPECT_FALSE(SalidaCups(avisos_, QLatin1String(r.cola)).imprimir(documento, false));
        EXPECT_TRUE(avisos_.ultimo().contains(QLatin1String(r.motivo)))
            << avisos_.ultimo().toStdString();
    }
    // Nothing reached the receipt printer.
    EXPECT_FALSE(QFileInfo(salida_).size() > 0);
}

} // namespace
} // namespace est::pruebas
