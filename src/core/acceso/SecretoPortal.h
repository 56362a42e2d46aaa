#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace est {

// The cashier's portal password and token are kept encrypted in the database (libsodium
// secretbox, XSalsa20-Poly1305) with a key of the installation: a file of 32 random bytes
// (base64, one line, readable by its owner only) beside the installation file. Every terminal
// of one database needs the same key file; a terminal that has none creates it the first time
// it stores a secret, unless secrets encrypted with another key are already stored.
//
// Stored form: "enc2:" + check value of the key + ":" + base64(nonce + ciphertext). The check
// value (8 bytes of a keyed hash, base64) tells a wrong key from damaged data. "enc1:" values
// of earlier versions carry no check value and are still read. A value without a prefix is a
// clear value left by an older installation and is read as it is.
class SecretoPortal {
public:
    static inline const QString kArchivoLlave = QStringLiteral("BDESTACIONADERO.llave");
    static inline const QString kLlaveAusente =
        QStringLiteral("Falta la llave de esta instalación (BDESTACIONADERO.llave): los datos "
                       "del portal guardados no se pueden leer ni cambiar en este terminal");
    static inline const QString kLlaveAjena =
        QStringLiteral("La llave de esta instalación (BDESTACIONADERO.llave) no es la que cifró "
                       "los datos del portal guardados: no se pueden leer ni cambiar en este "
                       "terminal");

    explicit SecretoPortal(QString rutaLlave) : rutaLlave_(std::move(rutaLlave)) {}

    const QString& rutaLlave() const { return rutaLlave_; }

    enum class Estado { Claro, Abierto, SinLlave, OtraLlave, Danado };
    struct Lectura {
        QString texto; // empty unless Claro or Abierto
        Estado estado = Estado::Claro;
        bool legible() const { return estado == Estado::Claro || estado == Estado::Abierto; }
    };
    Lectura leer(const QString& guardado);

    // An empty text stays empty.
    QString cifrar(const QString& claro);
    // Values stored in the clear before encryption come back as they are; a value that this
    // terminal cannot open comes back empty (see leer for why).
    QString descifrar(const QString& guardado) { return leer(guardado).texto; }
    static bool estaCifrado(const QString& guardado);
    // The longest secret (in UTF-8 bytes) whose stored form fits a column of this width.
    static int largoClaro(int anchoColumna);

    // Why a new secret cannot be encrypted here, given one value already stored encrypted
    // (empty: none stored): no key file while that value exists, or a key that is not its own.
    std::optional<QString> impideCifrar(const QString& guardadoExistente);

    // What an edit writes for a secret: the typed value, or the stored one untouched when this
    // terminal could not read it and nothing new was typed (an empty field there means "not
    // shown", never "erase").
    static QString aGrabar(const QString& escrito, const QString& guardado, const Lectura& leido);

private:
    QByteArray llave(bool crear);
    QByteArray verificador(const QByteArray& k) const;

    QString rutaLlave_;
    QByteArray llave_;
};

} // namespace est
