#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace est {

class TGlobalPar;

// A cashier's shift on a command-line terminal: the cashier signs in once with the password
// (the expensive hash), and the commands of the shift sign in with a random token kept in a
// file of the installation folder, readable by its owner only (0600). The database keeps only
// a hash of the token, per cashier, with the operating day it was opened on and its expiry:
//   - the shift ends when the operating day is closed (the day changes) or after the hours of
//     setting GHORASTURNOCLI, whichever comes first;
//   - a new shift of the same cashier (on any terminal) replaces the token: older files stop
//     working;
//   - the file is bound to its installation folder and database: a copy elsewhere, a file for
//     another database, or one that other users may read is not accepted.
class TurnoCajero {
public:
    // `carpeta`: the installation folder; `baseDatos`: its database string ("host:ruta").
    TurnoCajero(TGlobalPar& global, QString carpeta, QString baseDatos);

    // Opens a shift for the cashier already signed in with the password (Sesion::CajeroActual,
    // whose code is `codigo`): a new token, stored as its hash with the expiry, written to the
    // cashier's file. The expiry; nothing after telling the operator why it failed.
    std::optional<QDateTime> abrir(const QString& codigo);

    // Signs the cashier in from the shift file when it is valid: sets Sesion::CajeroActual.
    // False, without a word, when there is no file; false after a warning when a file exists
    // but cannot be used (expired, replaced, readable by others, of another database).
    bool firmar(const QString& codigo);

    // Ends the shift: the token is revoked in the database and the file removed.
    void cerrar(const QString& codigo);

    // The cashier's shift file in the installation folder.
    QString archivo(const QString& codigo) const;

private:
    TGlobalPar& global_;
    QString carpeta_;
    QString baseDatos_;
};

} // namespace est
