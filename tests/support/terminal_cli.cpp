// One terminal of the command-line multi-terminal tests: every operation is an
// estacionadero-cli process of its own that signs its cashier in, as an operator would.
//
//   terminal_cli INSTALACION CAJERO CLAVE dd/mm/aaaa ciclo PREFIJO N [SENAL_CADA [kill]]
//       N entries (plates PREFIJO0 .. PREFIJO<N-1>, from 08:00) and then their N exits (10:00).
//       With SENAL_CADA k, every k-th operation is sent SIGTERM (SIGKILL with "kill") once it
//       is attached to the database.
//   terminal_cli INSTALACION CAJERO CLAVE dd/mm/aaaa salidas|entradas PLACA...
//       The exits (10:00), or the entries (08:00), of the plates given.
//
// One line per operation on stdout: "entrada|salida PLACA EXIT_STATUS [PREFIJO NUMERO]", the
// invoice for an exit that succeeded, or after " | " the first message of one that failed; the
// program's messages also go to stderr.
#include "core/db/Conexion.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <iostream>

namespace {

struct Terminal {
    QString instalacion, cajero, clave, dia;
    int senalCada = 0;
    bool matar = false; // SIGKILL instead of SIGTERM
    int operaciones = 0;
    std::unique_ptr<est::db::Conexion> monitor; // sees the other attachments (SYSDBA)

    // Until the process has an attachment to the installation's database, or has ended.
    void esperarConectado(QProcess& p) {
        if (!monitor) {
            QFile inf(instalacion + QStringLiteral("/BDESTACIONADERO.inf"));
            inf.open(QIODevice::ReadOnly);
            est::db::ParametrosConexion login;
            login.baseDatos = QString::fromLocal8Bit(inf.readAll()).trimmed().section(u'=', 1);
            login.usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
            login.clave = qEnvironmentVariable("ISC_PASSWORD");
            monitor = est::db::Conexion::abrir(login);
        }
        while (p.state() == QProcess::Running &&
               !monitor->primera(QStringLiteral("SELECT 1 FROM MON$ATTACHMENTS WHERE "
                                                "MON$REMOTE_PID = ?"),
                                 {qlonglong(p.processId())})) {
            QThread::msleep(5); // each look is a new monitoring snapshot
        }
    }

    void correr(const char* orden, const QString& placa, const QString& hora) {
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.setWorkingDirectory(instalacion); // its receipts ("Impreso.txt") stay there
        p.start(QStringLiteral(ESTACIONADERO_BIN "/estacionadero-cli"),
                {QStringLiteral("--instalacion"), instalacion, QStringLiteral("--ahora"),
                 dia + QLatin1Char(' ') + hora, QStringLiteral("--si"), QLatin1String(orden), placa,
                 QStringLiteral("--cajero"), cajero, QStringLiteral("--clave"), clave});
        ++operaciones;
        if (senalCada > 0 && operaciones % senalCada == 0 && p.waitForStarted()) {
            // Signalled once it is inside its operation (attached to the database), however
            // slowly a loaded machine started it.
            esperarConectado(p);
            if (matar) {
                p.kill();
            } else {
                p.terminate(); // SIGTERM
            }
        }
        p.waitForFinished(600000);
        const int codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        const QByteArray mensajes = p.readAllStandardError();
        std::cerr << mensajes.toStdString();
        QString linea = QLatin1String(orden) + QLatin1Char(' ') + placa + QLatin1Char(' ') +
                        QString::number(codigo);
        if (codigo == 0 && QLatin1String(orden) == QLatin1String("salida")) {
            const auto json = QJsonDocument::fromJson(p.readAllStandardOutput().trimmed()).object();
            linea += QLatin1Char(' ') + json.value(QStringLiteral("CODPREFIJO")).toString() +
                     QLatin1Char(' ') + json.value(QStringLiteral("CONS")).toString();
        }
        if (codigo != 0) {
            // Why it failed, for the test's report (the first message line).
            linea += QStringLiteral(" | ") + QString::fromUtf8(mensajes.split('\n').value(0));
        }
        std::cout << linea.toStdString() << std::endl;
    }
};

QString hora(int h, int i) {
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(i / 60, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = QCoreApplication::arguments();
    if (a.size() < 7) {
        std::cerr << "uso: terminal_cli INSTALACION CAJERO CLAVE dd/mm/aaaa ciclo PREFIJO N "
                     "[SENAL_CADA [kill]] | salidas|entradas PLACA..."
                  << std::endl;
        return 2;
    }
    Terminal t;
    t.instalacion = a[1];
    t.cajero = a[2];
    t.clave = a[3];
    t.dia = a[4];
    if (a[5] == QLatin1String("ciclo")) {
        const QString prefijo = a[6];
        const int n = a.value(7).toInt();
        t.senalCada = a.value(8).toInt();
        t.matar = a.value(9) == QLatin1String("kill");
        for (int i = 0; i < n; ++i) {
            t.correr("entrada", prefijo + QString::number(i), hora(8, i));
        }
        for (int i = 0; i < n; ++i) {
            t.correr("salida", prefijo + QString::number(i), hora(10, i));
        }
    } else {
        const bool entradas = a[5] == QLatin1String("entradas");
        for (int i = 6; i < a.size(); ++i) {
            t.correr(entradas ? "entrada" : "salida", a[i], hora(entradas ? 8 : 10, 0));
        }
    }
    return 0;
}
