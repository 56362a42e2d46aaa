#pragma once

#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include <QDialog>

class QPushButton;
class QVBoxLayout;

namespace est {
class TGlobalPar;
namespace report {
class SalidaInforme;
}
} // namespace est

namespace est::ui {

// What the three cash windows share: a modal dialog with "Aceptar" and "Cancelar" (Escape),
// the text route writing "Impreso.txt" in the working folder and the report output.
class VentanaCaja : public QDialog {
public:
    VentanaCaja(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                const QString& titulo, QWidget* padre);

    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

protected:
    // Adds the buttons under what the window placed in `cuerpo_`.
    void terminar();

    TGlobalPar& global_;
    report::SalidaInforme& salida_;
    Puertos puertos_;
    ImpresionTexto impresion_;
    QVBoxLayout* cuerpo_;
};

} // namespace est::ui
