#pragma once

#include <QString>

namespace est {

// The shared progress window as the rules see it: a message line, an item line, a bar. The
// windows show it; the command line and the tests leave it out (ProgresoNulo).
class Progreso {
public:
    virtual ~Progreso() = default;
    // Message, item line, cancel disabled, shown, bar maximum and position 0.
    virtual void mostrar(const QString& mensaje, const QString& item, int maximo) = 0;
    virtual void mensaje(const QString& texto) = 0;
    virtual void avanzar() = 0;
    virtual void ocultar() = 0;
};

class ProgresoNulo final : public Progreso {
public:
    void mostrar(const QString&, const QString&, int) override {}
    void mensaje(const QString&) override {}
    void avanzar() override {}
    void ocultar() override {}
};

} // namespace est
