#pragma once

namespace est::senales {

// The end requested from outside (SIGTERM at logout, shutdown or a service stop; SIGINT from
// Ctrl+C). The handlers only record the signal: the program ends at its next safe point, after
// the operation in progress has committed or rolled back and with the database detached.

// Installs the handlers of SIGTERM and SIGINT (once; later calls do nothing).
void instalar();
// Puts the handlers back after a library replaced them (the database client installs its own
// on its first attachment, and they shut the engine down from a thread of their own while the
// program is still detaching and ending in order). Does nothing before instalar().
void recuperar();
// The signal received, 0 while none.
int recibida();
// A descriptor that becomes readable when a signal arrives (for a QSocketNotifier or poll()).
// -1 before instalar().
int descriptorAviso();
// The exit status of a program that ended on a signal: 128 + its number, as a shell reports it.
inline int codigoSalida(int senal) {
    return 128 + senal;
}

} // namespace est::senales
