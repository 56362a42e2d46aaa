#include "core/arranque/Instalacion.h"

#include "core/comun/Avisos.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace est {

namespace {

// Blanks and control characters at both ends, as the file's rules say.
QString recortar(const QString& linea) {
    qsizetype ini = 0;
    qsizetype fin = linea.size();
    while (ini < fin && linea.at(ini).unicode() <= 0x20) {
        ++ini;
    }
    while (fin > ini && linea.at(fin - 1).unicode() <= 0x20) {
        --fin;
    }
    return linea.mid(ini, fin - ini);
}

bool tomar(const QString& linea, const QString& entrada, QString& valor) {
    if (!linea.startsWith(entrada, Qt::CaseInsensitive)) {
        return false;
    }
    valor = recortar(linea.mid(entrada.size()));
    return true;
}

} // namespace

QString Instalacion::textoInstalacion(const QByteArray& bytes) {
    // This program writes UTF-8; files of older installations are Windows-1252 (Latin-1 for
    // the characters of a path), which is seldom valid UTF-8 once it holds an accent.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return texto;
    }
    return QString::fromLatin1(bytes);
}

QString Instalacion::ruta(const QString& archivo) const {
    return QDir(carpeta_).filePath(archivo);
}

DatosInstalacion Instalacion::interpretar(const QStringList& lineas) {
    DatosInstalacion d;
    for (const QString& cruda : lineas) {
        const QString linea = recortar(cruda);
        QString valor;
        if (tomar(linea, QStringLiteral("SERVIDOR="), valor)) {
            d.servidor = valor;
            d.hayServidor = true;
        } else if (tomar(linea, QStringLiteral("RUTABD="), valor)) {
            d.rutaBd = valor;
        } else if (tomar(linea, QStringLiteral("PREDETERMINADO="), valor)) {
            d.predeterminado = valor;
        } else if (tomar(linea, QStringLiteral("USUARIOBD="), valor)) {
            d.usuarioBd = valor;
        }
    }
    return d;
}

QString Instalacion::LeerInstalacion(Avisos& avisos) {
    const QString archivo = ruta(kArchivo);
    if (!QFile::exists(archivo)) {
        QFile::copy(ruta(kPlantilla), archivo); // a failed copy shows up as a missing file below
    }
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        avisos.error(QStringLiteral("No se encontró el archivo BDESTACIONADERO.inf") +
                     (dondeSeBusco_.isEmpty() ? QString() : QLatin1Char('\n') + dondeSeBusco_));
        return {};
    }
    const QByteArray bytes = f.readAll();
    const QStringList lineas = textoInstalacion(bytes).split(QLatin1Char('\n'));
    if (f.error() != QFile::NoError) {
        avisos.error(QStringLiteral("No se encontró el archivo BDESTACIONADERO.inf"));
        return {};
    }
    datos_ = interpretar(lineas);
    const QString cadena = datos_.cadenaBase();
    if (cadena.isEmpty()) {
        avisos.error(QStringLiteral("Parámetros Incorrectos del Archivo BDESTACIONADERO.inf"));
    }
    return cadena;
}

db::ParametrosConexion Instalacion::login(const QString& baseDatos) const {
    db::ParametrosConexion p;
    p.baseDatos = baseDatos;
    p.usuario = datos_.usuarioBd;
    if (p.usuario.isEmpty()) {
        p.usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("sysdba"));
    }
    QFile clave(ruta(kArchivoClave));
    if (clave.open(QIODevice::ReadOnly | QIODevice::Text)) {
        p.clave = QString::fromUtf8(clave.readLine()).trimmed();
    }
    if (p.clave.isEmpty()) {
        p.clave = qEnvironmentVariable("ISC_PASSWORD");
    }
    return p;
}

bool Instalacion::escribir(const QString& carpeta, const QString& rutaBd) {
    QFile f(QDir(carpeta).filePath(kArchivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        return false;
    }
    const QByteArray texto = "RUTABD=" + rutaBd.toUtf8() + "\nPREDETERMINADO=S\n";
    return f.write(texto) == texto.size();
}

} // namespace est
