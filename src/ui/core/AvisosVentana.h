#pragma once

#include "core/comun/Avisos.h"

#include <functional>

class QWidget;

namespace est::ui {

// Operator messages as modal message boxes; the caption is the application title unless the
// message names its own. Each box opens over the window that asked (see padreDeAviso); the
// window given here is only the fallback when no window of the program is active.
class AvisosVentana final : public Avisos {
public:
    explicit AvisosVentana(QWidget* padre = nullptr) : padre_(padre) {}
    void fijarPadre(QWidget* padre) { padre_ = padre; }

    void error(const QString& texto) override;
    void advertencia(const QString& texto) override;
    void informacion(const QString& texto) override;
    // In the main window's status bar when `enBarra` says so, else a box.
    void constancia(const QString& texto) override;
    void fijarConstanciasEnBarra(std::function<bool()> enBarra) { enBarra_ = std::move(enBarra); }
    bool confirmar(const QString& texto, const QString& titulo, Respuesta porDefecto) override;
    bool elegir(const QString& texto, const QString& titulo, const QString& primera,
                const QString& segunda) override;
    std::optional<QString> pedirTexto(const QString& titulo, const QString& etiqueta,
                                      bool oculto) override;
    std::optional<QString> pedirClave(const QString& titulo, const QString& etiqueta,
                                      int largoMaximo) override;

private:
    QWidget* padre_;
    std::function<bool()> enBarra_;
};

} // namespace est::ui
