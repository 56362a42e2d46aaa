#pragma once

#include <QByteArray>
#include <QString>

namespace est {

// The cashier's portal password and token are kept encrypted in the database (libsodium
// secretbox, XSalsa20-Poly1305) with a key of the installation: a file of 32 random bytes
// (base64, one line, readable by its owner only) beside the installation file. Every terminal
// of one database needs the same key file; a terminal that has none creates it the first time
// it stores a secret. Stored form: "enc1:" + base64(nonce + ciphertext). A value without that
// prefix is a clear value left by an older installation and is read as it is.
class SecretoPortal {
public:
    static inline const QString kArchivoLlave = QStringLiteral("BDESTACIONADERO.llave");

    explicit SecretoPortal(QString rutaLlave) : rutaLlave_(std::move(rutaLlave)) {}

    const QString& rutaLlave() const { return rutaLlave_; }

    // An empty text stays empty.
    QString cifrar(const QString& claro);
    // Clear legacy values come back as they are; a value that this key cannot open (another
    // installation's key, damaged text) comes back empty.
    QString descifrar(const QString& guardado);
    static bool estaCifrado(const QString& guardado);

private:
    QByteArray llave(bool crear);

    QString rutaLlave_;
    QByteArray llave_;
};

} // namespace est
