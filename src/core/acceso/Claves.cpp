/*
 * Checks, hashes and verifies user and cashier passwords in libsodium's Argon2 string format,
 * still accepting clear stored passwords from older data.
 */
#include "core/acceso/Claves.h"

#include <sodium.h>
#include <stdexcept>

namespace est::claves {

namespace {
void iniciar() {
    // sodium_init runs only once; a failure is remembered and every later call throws.
    static const bool listo = sodium_init() >= 0;
    if (!listo) {
        throw std::runtime_error("libsodium no pudo iniciarse");
    }
}
} // namespace

std::optional<QString> claveNoAdmitida(const QString& clave, const QString& quien) {
    // Text made only of blanks counts as empty; the length limit counts the UTF-16 units of the
    // text as given, blanks included.
    if (clave.trimmed().isEmpty()) {
        return QStringLiteral("La contraseña %1 no puede estar vacía").arg(quien);
    }
    if (clave.size() > kLargoMaximo) {
        return QStringLiteral("La contraseña %1 no puede tener más de %2 caracteres: el campo "
                              "de ingreso no admite más")
            .arg(quien)
            .arg(kLargoMaximo);
    }
    return std::nullopt;
}

QString hash(const QString& clave) {
    iniciar();
    const QByteArray texto = clave.toUtf8();
    // The buffer receives the whole encoded hash with its salt and cost settings, NUL-terminated,
    // and it is read back as Latin-1.
    char salida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(salida, texto.constData(), static_cast<unsigned long long>(texto.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("sin memoria para calcular la clave");
    }
    return QString::fromLatin1(salida);
}

bool esHash(const QString& guardada) {
    return guardada.startsWith(QLatin1String("$argon2"));
}

bool verificar(const QString& escrita, const QString& guardada) {
    // An empty stored value never matches, not even an empty typed one.
    if (guardada.isEmpty()) {
        return false;
    }
    if (!esHash(guardada)) {
        // Clear stored values are compared exactly, case included.
        return escrita == guardada;
    }
    iniciar();
    const QByteArray h = guardada.toLatin1();
    const QByteArray t = escrita.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), t.constData(),
                                    static_cast<unsigned long long>(t.size())) == 0;
}

} // namespace est::claves
