#pragma once

#include <QString>
#include <stdexcept>

namespace est {

// Thrown by the exit transaction (Facturacion::Facturar) when the exit must not be invoiced:
// the operating day was closed by another terminal, another terminal has already invoiced
// the stay, or its dates and times are not real ones. Nothing was written; `texto()` is the
// operator's message.
class SalidaRechazada : public std::runtime_error {
public:
    explicit SalidaRechazada(const QString& texto)
        : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

} // namespace est
