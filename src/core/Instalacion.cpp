/*
 * Reads the installation file in the installation folder, copying it from a template when it is
 * absent, and turns its KEY=value lines into DatosInstalacion. login then builds database
 * parameters from those data plus a password file and environment variables, so LeerInstalacion
 * has to run first for the file's user to be used. escribir writes a fresh file holding only the
 * database path and the default flag.
 */
#include "Instalacion.h"

#include "Avisos.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace est {

namespace {

// Blanks and control characters at both ends, as the file's rules say.
QString recortar(const QString& linea) {
    // Every code unit at or below 0x20 counts as blank, so stray control characters are cut along
    // with spaces.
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

// Case-insensitive prefix match on a line already trimmed; the rest is trimmed again, so "RutaBD=
// x " gives "x", while "rutabd =x" does not match because of the blank before '='.
bool tomar(const QString& linea, const QString& entrada, QString& valor) {
    if (!linea.startsWith(entrada, Qt::CaseInsensitive)) {
        return false;
    }
    valor = recortar(linea.mid(entrada.size()));
    return true;
}

} // namespace

QString Instalacion::ruta(const QString& archivo) const {
    return QDir(carpeta_).filePath(archivo);
}

DatosInstalacion Instalacion::interpretar(const QStringList& lineas) {
    DatosInstalacion d;
    // Lines with no known key are ignored, and a key repeated later overwrites the earlier value;
    // hayServidor records that a SERVIDOR line was present even when its value is empty.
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
        avisos.error(QStringLiteral("No se encontró el archivo BDESTACIONADERO.inf"));
        return {};
    }
    QStringList lineas;
    QTextStream entrada(&f);
    // Decoded as Latin-1, so each byte becomes one character whatever the system locale.
    entrada.setEncoding(QStringConverter::Latin1);
    while (!entrada.atEnd()) {
        lineas.append(entrada.readLine());
    }
    // A read error after a successful open is reported with the same message as a missing file.
    if (f.error() != QFile::NoError) {
        avisos.error(QStringLiteral("No se encontró el archivo BDESTACIONADERO.inf"));
        return {};
    }
    // datos_ is replaced even when the resulting string is empty, so a later login still uses the
    // user the file gave.
    datos_ = interpretar(lineas);
    const QString cadena = datos_.cadenaBase();
    if (cadena.isEmpty()) {
        avisos.error(QStringLiteral("Parámetros Incorrectos del Archivo BDESTACIONADERO.inf"));
    }
    return cadena;
}

// User: the file's USUARIOBD, else ISC_USER, else "sysdba". Password: the first line of the
// password file, trimmed, else ISC_PASSWORD; an unreadable or empty file falls through to the
// variable.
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
    // The path goes out in the local 8-bit encoding; no SERVIDOR or USUARIOBD line is written, so
    // interpretar later leaves those fields empty.
    const QByteArray texto = "RUTABD=" + rutaBd.toLocal8Bit() + "\nPREDETERMINADO=S\n";
    // True only when every byte was accepted by the write.
    return f.write(texto) == texto.size();
}

} // namespace est
