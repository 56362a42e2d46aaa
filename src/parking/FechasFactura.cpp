#include "parking/FechasFactura.h"

#include "parking/Facturacion.h"

#include <QTime>

namespace est {

std::optional<QString> fechasNoFacturables(const EstadiaActual& e) {
    const auto horaValida = [](const QString& hora) {
        return QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm")).isValid();
    };
    if (!e.FechaEntrada.isValid() || !horaValida(e.HoraEntrada)) {
        return QStringLiteral("La fecha u hora de entrada no es válida: no se puede facturar.");
    }
    if (!e.FechaSalida.isValid() || !horaValida(e.HoraSalida)) {
        return QStringLiteral("La fecha u hora de salida no es válida: no se puede facturar.");
    }
    return std::nullopt;
}

} // namespace est
