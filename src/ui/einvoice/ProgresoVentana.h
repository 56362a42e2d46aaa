#pragma once

#include "core/comun/Progreso.h"

namespace est::ui {

class TProgreso;

// The progress window as the rules see it.
class ProgresoVentana final : public Progreso {
public:
    explicit ProgresoVentana(TProgreso& ventana) : ventana_(ventana) {}
    void mostrar(const QString& mensaje, const QString& item, int maximo) override;
    void mensaje(const QString& texto) override;
    void avanzar() override;
    void ocultar() override;

private:
    TProgreso& ventana_;
};

} // namespace est::ui
