#pragma once

#include "core/db/Conexion.h"

#include <QString>

namespace est {

class Avisos;

// The installation file beside the program: where the program's database lives and with
// which login it is reached.
//
// Entry names are case-insensitive and recognised only at the start of a trimmed line.
// Values keep their case: paths are case-sensitive on this platform.
struct DatosInstalacion {
    QString servidor;
    bool hayServidor = false;
    QString rutaBd;
    QString predeterminado;
    QString usuarioBd; // "USUARIOBD=", empty when absent

    // "servidor:ruta" when a SERVIDOR= line was seen (even an empty one), else the bare path.
    QString cadenaBase() const {
        return hayServidor ? servidor + QLatin1Char(':') + rutaBd : rutaBd;
    }
};

class Instalacion {
public:
    static inline const QString kArchivo = QStringLiteral("BDESTACIONADERO.inf");
    static inline const QString kPlantilla = QStringLiteral("BDESTACIONADERO.cop");
    // The database password, one line, kept apart from the installation file and readable by
    // its owner only.
    static inline const QString kArchivoClave = QStringLiteral("BDESTACIONADERO.clave");

    explicit Instalacion(QString carpeta) : carpeta_(std::move(carpeta)) {}

    const QString& carpeta() const { return carpeta_; }
    // Where the installation was looked for, added to the message of a missing file.
    void fijarDondeSeBusco(QString texto) { dondeSeBusco_ = std::move(texto); }
    QString ruta(const QString& archivo) const;

    // Reads the installation file (created from its template when missing) and returns the
    // database string, or an empty text after telling the operator why.
    QString LeerInstalacion(Avisos& avisos);
    const DatosInstalacion& datos() const { return datos_; }

    // The login of the program's connections: the installation's user (else ISC_USER, else
    // "sysdba") and password (the password file, else ISC_PASSWORD).
    db::ParametrosConexion login(const QString& baseDatos) const;

    // Writes a new installation file for a local database; an existing file is replaced.
    static bool escribir(const QString& carpeta, const QString& rutaBd);

    static DatosInstalacion interpretar(const QStringList& lineas);
    // The file's text: UTF-8 (as written here) or, when it is not valid UTF-8, Latin-1.
    static QString textoInstalacion(const QByteArray& bytes);

private:
    QString carpeta_;
    QString dondeSeBusco_;
    DatosInstalacion datos_;
};

} // namespace est
