#pragma once

#include <QString>
#include <stdexcept>

namespace est {

// Thrown by the entry (Facturacion::RegistrarEntrada) when the lot refuses it: every space of
// the vehicle's type is taken and the lot refuses a full type. Nothing was written; `texto()`
// is the operator's message, with the count.
class EntradaRechazada : public std::runtime_error {
public:
    explicit EntradaRechazada(const QString& texto)
        : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

} // namespace est
