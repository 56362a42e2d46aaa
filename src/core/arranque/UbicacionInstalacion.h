#pragma once

#include <QString>
#include <QStringList>

namespace est {

class Avisos;

// Where the installation file (BDESTACIONADERO.inf, with its password and key files) and the
// lot's database are, never inside a build tree. Looked for in this order:
//   1. the folder given by --instalacion, as given;
//   2. the folder named by ESTACIONADERO_INSTALACION, as given;
//   3. the working folder, when it holds an installation file (or its template);
//   4. the user's folder ($XDG_CONFIG_HOME or ~/.config)/estacionadero, one terminal per user;
//   5. /etc/estacionadero, a machine's shared installation (the server, the timers).
// With none of them holding a file, the user's folder is where a new installation goes, and
// its database goes to ($XDG_DATA_HOME or ~/.local/share)/estacionadero.
struct UbicacionInstalacion {
    static inline const QString kVariable = QStringLiteral("ESTACIONADERO_INSTALACION");
    static inline const QString kCarpetaSistema = QStringLiteral("/etc/estacionadero");

    QString carpeta;      // the installation folder (found, or where a new one goes)
    QString carpetaDatos; // where a new local database goes
    bool encontrada = false;
    QStringList buscadas; // the folders looked in, in order, for the operator

    static UbicacionInstalacion buscar(const QString& opcion, const QString& carpetaTrabajo);

    static QString carpetaUsuario();
    static QString carpetaDatosUsuario();

    // "Se buscó en: ..." for a message when no installation was found.
    QString dondeSeBusco() const;
};

// An installation of an older version lives in the program's own folder (a build tree, which a
// clean deletes). When nothing else was found and `carpetaPrograma` holds one, its files move
// to the user's folders (the database too, when it sits inside `carpetaPrograma`) and the
// operator is told; when the database cannot be moved (another disk) the new installation
// file points at it and the operator is told to move it. Returns true when the installation
// was taken over: `ubicacion` then names the new folder.
bool trasladarInstalacionAntigua(const QString& carpetaPrograma, UbicacionInstalacion& ubicacion,
                                 Avisos& avisos);

} // namespace est
