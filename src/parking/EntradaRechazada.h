#pragma once

#include <QString>
#include <stdexcept>

namespace est {

// Thrown by the entry (Facturacion::RegistrarEntrada) when the lot refuses it: the vehicle
// already has an open stay (another terminal entered the same plate a moment before), or every
// space of its type is taken and the lot refuses a full type. Nothing was written; `texto()` is
// the operator's message.
class EntradaRechazada : public std::runtime_error {
public:
    explicit EntradaRechazada(const QString& texto)
        : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

} // namespace est
