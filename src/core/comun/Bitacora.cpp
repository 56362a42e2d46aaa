#include "core/comun/Bitacora.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <cstdio>
#include <exception>

namespace est::bitacora {

namespace {

QMutex& cerrojo() {
    static QMutex m;
    return m;
}
QString& carpeta() {
    static QString c;
    return c;
}
qint64& tamanoMaximo() {
    static qint64 t = kTamanoMaximo;
    return t;
}

bool bajoSystemd() {
    return !qEnvironmentVariableIsEmpty("JOURNAL_STREAM");
}

const char* nombreNivel(Nivel n) {
    switch (n) {
    case Nivel::Error:
        return "ERROR";
    case Nivel::Advertencia:
        return "AVISO";
    case Nivel::Informacion:
        break;
    }
    return "INFO";
}

// estacionadero.log -> .1 -> .2 -> .3; the oldest is dropped.
void rotar(const QString& ruta) {
    QFile::remove(ruta + QStringLiteral(".%1").arg(kArchivosViejos));
    for (int i = kArchivosViejos - 1; i >= 1; --i) {
        QFile::rename(ruta + QStringLiteral(".%1").arg(i), ruta + QStringLiteral(".%1").arg(i + 1));
    }
    QFile::rename(ruta, ruta + QStringLiteral(".1"));
}

} // namespace

void fijarCarpeta(const QString& c) {
    QMutexLocker l(&cerrojo());
    carpeta() = c;
}

void fijarTamanoMaximo(qint64 bytes) {
    QMutexLocker l(&cerrojo());
    tamanoMaximo() = bytes;
}

bool alDiario() {
    return bajoSystemd();
}

QString archivo() {
    if (bajoSystemd() || carpeta().isEmpty()) {
        return {};
    }
    return QDir(carpeta()).filePath(QStringLiteral("estacionadero.log"));
}

void escribir(Nivel nivel, const QString& texto) {
    QMutexLocker l(&cerrojo());
    // One entry per line: a multi-line message stays one entry.
    const QString linea = QString(texto).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    if (bajoSystemd()) {
        std::fprintf(stderr, "<%d>%s\n", static_cast<int>(nivel), linea.toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    const QString ruta = archivo();
    if (ruta.isEmpty()) {
        return;
    }
    QFile f(ruta);
    if (f.size() >= tamanoMaximo()) {
        rotar(ruta);
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return;
    }
    // The log names customers' invoices: readable by its owner only.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString entrada = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
                            QLatin1String(nombreNivel(nivel)) + QLatin1Char(' ') +
                            QCoreApplication::applicationName() +
                            QStringLiteral("[%1]: ").arg(QCoreApplication::applicationPid()) +
                            linea + QLatin1Char('\n');
    f.write(entrada.toUtf8());
}

QString excepcion(const QString& donde, Nivel nivel) {
    QString causa = QStringLiteral("causa desconocida");
    try {
        if (const auto actual = std::current_exception()) {
            std::rethrow_exception(actual);
        }
    } catch (const std::exception& e) {
        causa = QString::fromUtf8(e.what());
    } catch (...) {
        // no text to give: the log says so
    }
    escribir(nivel, donde + QStringLiteral(": ") + causa);
    return causa;
}

} // namespace est::bitacora
