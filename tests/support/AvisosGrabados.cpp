#include "AvisosGrabados.h"

namespace est::pruebas {

bool AvisosGrabados::confirmar(const QString& texto, const QString& titulo, Respuesta) {
    mensajes.append({QStringLiteral("confirmar"), texto, titulo});
    return !respuestas.isEmpty() && respuestas.dequeue();
}

std::optional<QString> AvisosGrabados::pedirTexto(const QString& titulo, const QString& etiqueta,
                                                  bool) {
    mensajes.append({QStringLiteral("pedir"), etiqueta, titulo});
    if (textosPedidos.isEmpty()) {
        return std::nullopt;
    }
    return textosPedidos.dequeue();
}

QStringList AvisosGrabados::textos() const {
    QStringList t;
    for (const auto& m : mensajes) {
        t << m.texto;
    }
    return t;
}

} // namespace est::pruebas
