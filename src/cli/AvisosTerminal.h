#pragma once

#include "core/comun/Avisos.h"

namespace est::cli {

// Operator messages of the command line: every text goes to stderr, as the windows show it.
// A confirmation is answered Yes by --si; without it the terminal is asked, and with no
// terminal the answer is No.
class AvisosTerminal final : public Avisos {
public:
    explicit AvisosTerminal(bool siATodo) : siATodo_(siATodo) {}

    void error(const QString& texto) override;
    void advertencia(const QString& texto) override;
    void informacion(const QString& texto) override;
    bool confirmar(const QString& texto, const QString& titulo, Respuesta porDefecto) override;
    std::optional<QString> pedirTexto(const QString& titulo, const QString& etiqueta,
                                      bool oculto) override;

private:
    bool siATodo_;
};

} // namespace est::cli
