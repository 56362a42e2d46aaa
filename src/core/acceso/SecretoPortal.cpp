/*
 * Seals and opens the cashier portal secrets with the installation key, in a stored form that
 * carries a short check value of that key. llave loads the key file once and caches it, or creates
 * the file with owner-only access when cifrar needs a key and none exists. leer opens either the
 * current or the older form and reports an Estado rather than only empty text. impideCifrar and
 * aGrabar build on leer: the first returns a message when the stored value is sealed under a
 * missing or different key, the second keeps the stored value when nothing was typed and the
 * stored one cannot be read.
 */
#include "core/acceso/SecretoPortal.h"

#include "core/acceso/ArchivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sodium.h>
#include <stdexcept>

namespace est {

namespace {
const QString kPrefijoV1 = QStringLiteral("enc1:");
const QString kPrefijo = QStringLiteral("enc2:");
// The keyed hash of this text is the key's check value.
constexpr char kRotulo[] = "estacionadero-llave-portal";
// Eight bytes of the keyed hash, which become 12 base64 characters in the stored text.
constexpr int kBytesVerificador = 8;

void iniciarSodio() {
    static const bool listo = sodium_init() >= 0;
    if (!listo) {
        throw std::runtime_error("libsodium no pudo iniciarse");
    }
}
} // namespace

bool SecretoPortal::estaCifrado(const QString& guardado) {
    // Both prefixes count as sealed, so values written in the enc1 form still go through leer and
    // impideCifrar.
    return guardado.startsWith(kPrefijo) || guardado.startsWith(kPrefijoV1);
}

int SecretoPortal::largoClaro(int anchoColumna) {
    // prefix + base64 check value (12) + ":" + base64(nonce + MAC + text)
    const int base64 = anchoColumna - static_cast<int>(kPrefijo.size()) - 12 - 1;
    const int bytes = base64 / 4 * 3 - static_cast<int>(crypto_secretbox_NONCEBYTES) -
                      static_cast<int>(crypto_secretbox_MACBYTES);
    return std::max(bytes, 0);
}

QByteArray SecretoPortal::llave(bool crear) {
    if (!llave_.isEmpty()) {
        return llave_;
    }
    iniciarSodio();
    QFile archivo(rutaLlave_);
    if (archivo.open(QIODevice::ReadOnly)) {
        const QByteArray leida = QByteArray::fromBase64(archivo.readAll().trimmed());
        // A file whose decoded content is not exactly the key size leaves llave_ empty and returns
        // empty without creating a new file, so an existing key file is never overwritten here.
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
    // With NewOnly the open fails if the file appeared after the read attempt, so a key written
    // meanwhile by another process is not replaced.
    if (!abrirPrivado(archivo, QIODevice::NewOnly)) {
        throw std::runtime_error("no se pudo crear la llave de la instalación");
    }
    archivo.write(nueva.toBase64() + '\n');
    archivo.close();
    llave_ = nueva;
    return llave_;
}

QByteArray SecretoPortal::verificador(const QByteArray& k) const {
    unsigned char salida[crypto_generichash_BYTES_MIN];
    // The key is the hashing key and the label is the message, so the result depends only on the
    // key and is the same for every secret sealed with it.
    crypto_generichash(salida, sizeof salida, reinterpret_cast<const unsigned char*>(kRotulo),
                       sizeof kRotulo - 1, reinterpret_cast<const unsigned char*>(k.constData()),
                       static_cast<size_t>(k.size()));
    return QByteArray(reinterpret_cast<const char*>(salida), kBytesVerificador).toBase64();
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
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + mensaje.size(),
                      '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(salida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(mensaje.constData()),
                          static_cast<unsigned long long>(mensaje.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    // Stored text: "enc2:" + 12 check characters + ":" + base64 of nonce, MAC and ciphertext.
    return kPrefijo + QString::fromLatin1(verificador(k)) + QLatin1Char(':') +
           QString::fromLatin1(salida.toBase64());
}

SecretoPortal::Lectura SecretoPortal::leer(const QString& guardado) {
    if (!estaCifrado(guardado)) {
        return {guardado, Estado::Claro};
    }
    const QByteArray k = llave(false);
    if (k.isEmpty()) {
        return {{}, Estado::SinLlave};
    }
    QString cuerpo;
    if (guardado.startsWith(kPrefijo)) {
        // The first colon after the prefix ends the check value; the base64 alphabet has no colon.
        const qsizetype dosPuntos = guardado.indexOf(QLatin1Char(':'), kPrefijo.size());
        if (dosPuntos < 0) {
            return {{}, Estado::Danado};
        }
        // A different check value is reported as another key before any decryption is tried.
        if (guardado.mid(kPrefijo.size(), dosPuntos - kPrefijo.size()).toLatin1() !=
            verificador(k)) {
            return {{}, Estado::OtraLlave};
        }
        cuerpo = guardado.mid(dosPuntos + 1);
    } else {
        cuerpo = guardado.mid(kPrefijoV1.size());
    }
    const QByteArray datos = QByteArray::fromBase64(cuerpo.toLatin1());
    const qsizetype minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Text shorter than nonce plus MAC cannot be a sealed value.
    if (datos.size() < minimo) {
        return {{}, Estado::Danado};
    }
    QByteArray claro(datos.size() - minimo, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(datos.constData());
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(datos.size() - crypto_secretbox_NONCEBYTES), nonce,
            reinterpret_cast<const unsigned char*>(k.constData())) != 0) {
        // Without a check value a wrong key and damaged data look alike; the old form is
        // taken for another key, the safer reading (nothing is overwritten).
        return {{}, guardado.startsWith(kPrefijoV1) ? Estado::OtraLlave : Estado::Danado};
    }
    return {QString::fromUtf8(claro), Estado::Abierto};
}

std::optional<QString> SecretoPortal::impideCifrar(const QString& guardadoExistente) {
    if (!estaCifrado(guardadoExistente)) {
        return std::nullopt;
    }
    // Damaged and readable values, like clear ones, give no message.
    switch (leer(guardadoExistente).estado) {
    case Estado::SinLlave:
        return kLlaveAusente;
    case Estado::OtraLlave:
        return kLlaveAjena;
    default:
        return std::nullopt;
    }
}

QString SecretoPortal::aGrabar(const QString& escrito, const QString& guardado,
                               const Lectura& leido) {
    // An empty entry keeps a stored value that cannot be read; in every other case the typed text
    // is returned, so an empty entry clears a readable secret.
    if (escrito.isEmpty() && !leido.legible()) {
        return guardado;
    }
    return escrito;
}

} // namespace est
