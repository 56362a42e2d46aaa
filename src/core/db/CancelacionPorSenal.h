#pragma once

namespace Firebird {
class IAttachment;
}

namespace est::db {

// Makes a SIGTERM or SIGINT end the database work in course within a fraction of a second, even
// while a statement waits for a row another terminal holds or for the server: from the signal
// on, the request running on every open attachment is cancelled (and so is each later one), so
// its transaction rolls back whole and the program reaches its own safe point. Needs
// senales::instalar() first; for programs whose every operation may be undone on a signal (the
// command line). Later calls do nothing.
void cancelarOperacionesAlRecibirSenal();

namespace cancelacion {
// The attachments the cancellation reaches (Conexion registers each one it opens).
void vigilar(Firebird::IAttachment* attachment);
void olvidar(Firebird::IAttachment* attachment);
} // namespace cancelacion

} // namespace est::db
