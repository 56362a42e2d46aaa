#include "ui/cash/TVenMen.h"

#include <QLineEdit>
#include <QPushButton>

namespace est::ui {

TVenMen::TVenMen(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                 const QString& carpetaPrograma, QWidget* padre)
    : VentanaRangoFechas(global, salida, carpetaTrabajo, QStringLiteral("Resumen de Ventas"),
                         padre),
      reglas_(global, impresion_, &salida, carpetaPrograma) {
    terminar();
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void TVenMen::BtnAceptarClick() {
    aceptar([this](const QString& desde, const QString& hasta, int* campo) {
        return reglas_.imprimir(desde, hasta, campo);
    });
}

} // namespace est::ui
