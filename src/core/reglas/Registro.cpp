#include "core/reglas/Registro.h"

namespace est {

const CampoRegistro* Registro::campo(const QString& nombre) const {
    for (const auto& c : campos) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            return &c;
        }
    }
    return nullptr;
}

CampoRegistro* Registro::campo(const QString& nombre) {
    // Non-const access detaches the list, so a copied record never writes into its original.
    for (auto& c : campos) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            return &c;
        }
    }
    return nullptr;
}

QVariant Registro::valor(const QString& nombre) const {
    const auto* c = campo(nombre);
    return c ? c->valor : QVariant();
}

void Registro::fijar(const QString& nombre, const QVariant& valor) {
    if (auto* c = campo(nombre)) {
        c->valor = valor;
    } else {
        campos.append({nombre, valor, false});
    }
}

} // namespace est
