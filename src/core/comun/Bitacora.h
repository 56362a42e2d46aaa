#pragma once

#include <QString>

namespace est::bitacora {

// The technician's log: warnings and errors the operator may not have seen (printing and
// sending failures with their cause, settings reverted to their defaults, migrations).
//
// Under systemd (JOURNAL_STREAM set) each line goes to stderr with its syslog priority prefix,
// so the journal files it at that level (journalctl -u UNIDAD). Elsewhere lines are appended to
// "estacionadero.log" in the folder given by fijarCarpeta() (beside the lot's installation),
// which is rotated at 1 MiB keeping three older files (.1 newest). Writing never fails loudly:
// a log that cannot be written must not stop billing.
enum class Nivel { Error = 3, Advertencia = 4, Informacion = 6 };

void fijarCarpeta(const QString& carpeta);
void escribir(Nivel nivel, const QString& texto);

inline void error(const QString& texto) {
    escribir(Nivel::Error, texto);
}
inline void advertencia(const QString& texto) {
    escribir(Nivel::Advertencia, texto);
}
inline void informacion(const QString& texto) {
    escribir(Nivel::Informacion, texto);
}

// Inside a catch block: the cause of the exception being handled (an exception's own text, or
// "causa desconocida"), written to the log at `nivel` after `donde` ("Envío de la factura 12").
// Returns the cause, for a message or a row that must carry it.
QString excepcion(const QString& donde, Nivel nivel = Nivel::Advertencia);

// True when lines go to the journal (run under systemd).
bool alDiario();

// The log file's path (empty under systemd or before fijarCarpeta()).
QString archivo();

// Rotation limits; tests lower the size.
inline constexpr qint64 kTamanoMaximo = 1024 * 1024;
inline constexpr int kArchivosViejos = 3;
void fijarTamanoMaximo(qint64 bytes);

} // namespace est::bitacora
