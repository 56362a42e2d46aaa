#pragma once

#include <QString>
#include <optional>

namespace est::claves {

// What the sign-in fields take: a longer password could be stored but never typed again.
inline constexpr int kLargoMaximo = 10;

// Why a new password cannot be stored (empty, or longer than the sign-in fields take), or
// nothing when it can. `quien` names the person in the message ("del administrador").
std::optional<QString> claveNoAdmitida(const QString& clave, const QString& quien);

// Passwords of users and cashiers are stored as salted hashes (Argon2id, libsodium's string
// format, at most 128 characters). Typed passwords are upper case by the sign-in rules.
QString hash(const QString& clave);

// True when `escrita` matches what is stored. A stored value that is not a hash is a clear
// password left by an older installation and is compared exactly; the caller then replaces it
// by its hash (see esHash).
bool verificar(const QString& escrita, const QString& guardada);
bool esHash(const QString& guardada);

} // namespace est::claves
