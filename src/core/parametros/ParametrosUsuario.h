#pragma once

#include <QString>

namespace est {

class TGlobalPar;

// The user parameters of the signed-in cashier: the folder of temporary files, kept in the
// setting Ajuste::RutaCajero followed by the cashier id.
class ParametrosUsuario {
public:
    explicit ParametrosUsuario(TGlobalPar& global) : global_(global) {}

    // The folder shown when the window opens (RutaTemporal).
    QString rutaActual() const;
    // Accepts the typed folder: trimmed and ended with the separator; a folder that does not
    // exist is refused with its message; a long one is accepted with a suggestion. On
    // success the setting and RutaTemporal take it.
    bool Aceptar(const QString& texto);

private:
    TGlobalPar& global_;
};

} // namespace est
