#pragma once

#include "core/comun/Avisos.h"

#include <QQueue>
#include <QStringList>

namespace est::pruebas {

// Records every message and answers confirmations and text requests from queues (No and
// cancel when a queue is empty).
class AvisosGrabados final : public Avisos {
public:
    struct Mensaje {
        QString tipo; // "error", "advertencia", "informacion", "confirmar", "pedir"
        QString texto;
        QString titulo;
    };

    void error(const QString& texto) override {
        mensajes.append({QStringLiteral("error"), texto, {}});
    }
    void advertencia(const QString& texto) override {
        mensajes.append({QStringLiteral("advertencia"), texto, {}});
    }
    void informacion(const QString& texto) override {
        mensajes.append({QStringLiteral("informacion"), texto, {}});
    }
    bool confirmar(const QString& texto, const QString& titulo, Respuesta) override;
    std::optional<QString> pedirTexto(const QString& titulo, const QString& etiqueta,
                                      bool) override;

    QStringList textos() const;
    QString ultimo() const { return mensajes.isEmpty() ? QString() : mensajes.last().texto; }

    QList<Mensaje> mensajes;
    QQueue<bool> respuestas;
    QQueue<QString> textosPedidos;
};

} // namespace est::pruebas
