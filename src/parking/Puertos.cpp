#include "parking/Puertos.h"

#include "core/ajustes/Ajustes.h"
#include "parking/TrabajoCups.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace est {

namespace {

QString destinoPorDefecto(const QString& local) {
    // LPTn is the n-th USB printer class device, COMn the n-th serial line.
    const int n = local.mid(3).toInt();
    if (local.startsWith(QLatin1String("LPT"))) {
        return QStringLiteral("/dev/usb/lp%1").arg(n - 1);
    }
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

DestinoPuerto interpretar(const QString& destino) {
    const QString d = destino.trimmed();
    if (d.isEmpty()) {
        return {};
    }
    if (d.startsWith(QLatin1String("cups:"), Qt::CaseInsensitive)) {
        return {DestinoPuerto::Tipo::ColaCups, d.mid(5)};
    }
    if (d.startsWith(QLatin1Char('/'))) {
        return {DestinoPuerto::Tipo::Archivo, d};
    }
    if (d.startsWith(QLatin1String("\\\\"))) {
        // \\servidor\impresora: the shared printer is a CUPS queue of the same name
        const QStringList partes = d.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        return partes.size() >= 2 ? DestinoPuerto{DestinoPuerto::Tipo::ColaCups, partes.last()}
                                  : DestinoPuerto{};
    }
    if (d.contains(QLatin1Char('\\'))) {
        return {}; // a Windows path that names no port
    }
    return {DestinoPuerto::Tipo::ColaCups, d};
}

} // namespace

QString Puertos::nombreLocal(const QString& puerto) {
    static const QRegularExpression local(
        QStringLiteral("^(?:\\\\\\\\\\.\\\\|\\\\)?((?:LPT|COM)[1-9])$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = local.match(puerto.trimmed());
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

DestinoPuerto Puertos::resolver(const QString& puerto) const {
    const QString local = nombreLocal(puerto);
    if (local.isEmpty()) {
        return interpretar(puerto);
    }
    const QString configurado = ajustes_.LeerVarios(Ajuste::DestinoPuerto, local);
    return interpretar(configurado.trimmed().isEmpty() ? destinoPorDefecto(local) : configurado);
}

bool Puertos::enviar(const QString& puerto, const QByteArray& datos) const {
    const DestinoPuerto destino = resolver(puerto);
    switch (destino.tipo) {
    case DestinoPuerto::Tipo::Ninguno:
        return false;
    case DestinoPuerto::Tipo::ColaCups:
        return enviarTrabajoRaw(destino.nombre, QStringLiteral("Impreso"), datos);
    case DestinoPuerto::Tipo::Archivo: {
        QFile f(destino.nombre);
        // A device is written only when it exists: a missing printer must not leave a plain
        // file under /dev.
        QIODevice::OpenMode modo = QIODevice::WriteOnly;
        if (destino.nombre.startsWith(QLatin1String("/dev/"))) {
            modo |= QIODevice::ExistingOnly;
        } else {
            modo |= QIODevice::Truncate;
        }
        if (!f.open(modo)) {
            return false;
        }
        return f.write(datos) == datos.size() && f.flush();
    }
    }
    return false;
}

bool Puertos::copiarArchivo(const QString& archivo, const QString& puerto) const {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    return enviar(puerto, f.readAll());
}

} // namespace est
