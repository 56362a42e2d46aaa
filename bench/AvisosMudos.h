#pragma once

#include "core/comun/Avisos.h"

namespace est::bench {

// The benchmarks measure the work, not the operator: every message is dropped and every
// question answered No.
class AvisosMudos final : public Avisos {
public:
    void error(const QString&) override {}
    void advertencia(const QString&) override {}
    void informacion(const QString&) override {}
    bool confirmar(const QString&, const QString&, Respuesta) override { return false; }
    std::optional<QString> pedirTexto(const QString&, const QString&, bool) override {
        return std::nullopt;
    }
};

} // namespace est::bench
