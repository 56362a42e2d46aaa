#pragma once

#include "core/ajustes/Ajustes.h"

#include <QString>
#include <gtest/gtest.h>

namespace est::pruebas {

// A setting by its key, as `var` takes it: a key of the table or of one of its families
// ("GConFactVenFE", "GDestinoLPT1"). Tests seed many settings from tables of key and value;
// a key outside the table fails the test instead of writing a row nobody reads.
inline void grabarAjuste(Ajustes& ajustes, const QString& clave, const QString& valor) {
    if (const DescriptorAjuste* d = Ajuste::buscar(clave)) {
        ajustes.GrabarVarios(*d, valor);
    } else if (const FamiliaAjuste* f = Ajuste::familiaDe(clave)) {
        ajustes.GrabarVarios(*f, clave.mid(f->clave({}).size()), valor);
    } else {
        ADD_FAILURE() << "no es un parámetro de la tabla: " << clave.toStdString();
    }
}

inline QString leerAjuste(Ajustes& ajustes, const QString& clave) {
    if (const DescriptorAjuste* d = Ajuste::buscar(clave)) {
        return ajustes.LeerVarios(*d);
    }
    if (const FamiliaAjuste* f = Ajuste::familiaDe(clave)) {
        return ajustes.LeerVarios(*f, clave.mid(f->clave({}).size()));
    }
    ADD_FAILURE() << "no es un parámetro de la tabla: " << clave.toStdString();
    return {};
}

} // namespace est::pruebas
