#pragma once

#include <QString>
#include <QWidget>

namespace est::pruebas {

// With ESTACIONADERO_CAPTURAS naming a folder, saves a picture of `ventana` there as
// "<nombre>.png" (the windows as a test leaves them, for a review by eye); otherwise nothing.
inline void capturar(QWidget& ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ESTACIONADERO_CAPTURAS");
    if (!carpeta.isEmpty()) {
        ventana.grab().save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }
}

} // namespace est::pruebas
