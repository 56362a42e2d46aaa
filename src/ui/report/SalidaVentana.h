#pragma once

#include "report/SalidaInforme.h"

class QWidget;

namespace est::ui {

// Prepared reports on screen: the preview window (from which the operator may print) and the
// print dialog.
class SalidaVentana final : public report::SalidaInforme {
public:
    explicit SalidaVentana(QWidget* padre = nullptr) : padre_(padre) {}
    void fijarPadre(QWidget* padre) { padre_ = padre; }

    void vistaPrevia(const report::Documento& documento) override;
    bool imprimir(const report::Documento& documento, bool conDialogo) override;

private:
    QWidget* padre_;
};

} // namespace est::ui
