/*
 * Seals and opens the portal secrets with one installation key that llave loads from its file once
 * and caches in llave_. cifrar asks llave to create the file when it is missing, while descifrar
 * only reads it, so a terminal without a key file gets empty text for sealed values instead of a
 * new key. iniciarSodio initializes libsodium once per process before any key work.
 */
#include "SecretoPortal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>
#include <stdexcept>

namespace est {

namespace {
const QString kPrefijo = QStringLiteral("enc1:");

void iniciarSodio() {
    // The static local runs sodium_init only on the first call; a failure is remembered and every
    // later call throws.
    static const bool listo = sodium_init() >= 0;
    if (!listo) {
        throw std::runtime_error("libsodium no pudo iniciarse");
    }
}
} // namespace

bool SecretoPortal::estaCifrado(const QString& guardado) {
    return guardado.startsWith(kPrefijo);
}

QByteArray SecretoPortal::llave(bool crear) {
    // Once a valid key is cached, the file is not read again.
    if (!llave_.isEmpty()) {
        return llave_;
    }
    iniciarSodio();
    QFile archivo(rutaLlave_);
    if (archivo.open(QIODevice::ReadOnly)) {
        const QByteArray leida = QByteArray::fromBase64(archivo.readAll().trimmed());
        // A decoded key of the wrong size leaves llave_ empty and returns empty without creating a
        // new file, so an existing key file is never overwritten.
        if (leida.size() == crypto_secretbox_KEYBYTES) {
            llave_ = leida;
        }
        return llave_;
    }
    if (!crear || rutaLlave_.isEmpty()) {
        return {};
    }
    QByteArray nueva(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(nueva.data()));
    QDir().mkpath(QFileInfo(rutaLlave_).absolutePath());
    // NewOnly makes the open fail if another process created the file after the read attempt.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw std::runtime_error("no se pudo crear la llave de la instalación");
    }
    archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    archivo.write(nueva.toBase64() + '\n');
    archivo.close();
    llave_ = nueva;
    return llave_;
}

QString SecretoPortal::cifrar(const QString& claro) {
    if (claro.isEmpty()) {
        return {};
    }
    const QByteArray k = llave(true);
    if (k.isEmpty()) {
        throw std::runtime_error("la llave de la instalación no es válida");
    }
    const QByteArray mensaje = claro.toUtf8();
    // Layout: the nonce first, then the MAC and ciphertext that crypto_secretbox_easy writes right
    // after it. A 5-byte password gives 24 + 16 + 5 = 45 bytes before base64.
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + mensaje.size(),
                      '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(salida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(mensaje.constData()),
                          static_cast<unsigned long long>(mensaje.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    return kPrefijo + QString::fromLatin1(salida.toBase64());
}

QString SecretoPortal::descifrar(const QString& guardado) {
    if (!estaCifrado(guardado)) {
        return guardado;
    }
    const QByteArray k = llave(false);
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(kPrefijo.size()).toLatin1());
    const qsizetype minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // A missing key or a body shorter than nonce plus MAC gives empty text, as does any value that
    // fails authentication.
    if (k.isEmpty() || datos.size() < minimo) {
        return {};
    }
    QByteArray claro(datos.size() - minimo, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(datos.constData());
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(datos.size() - crypto_secretbox_NONCEBYTES), nonce,
            reinterpret_cast<const unsigned char*>(k.constData())) != 0) {
        return {};
    }
    return QString::fromUtf8(claro);
}

} // namespace est
