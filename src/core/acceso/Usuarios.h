#pragma once

#include <QString>
#include <QVariant>

namespace est {

class TGlobalPar;
namespace db {
class Conexion;
}

// Mirrors a cashier into its shadow user (USUARIOS.VERIFI = CAJEROID): NOMBRE, DESCRIPCION and
// CLAVE take the cashier's CODIGO, NOMBRE and PASS (its hash). Nothing happens when any of the
// four values is empty.
void GrabarUsuarioCajero(db::Conexion& conexion, const QVariant& cajeroId, const QString& codigo,
                         const QString& nombre, const QString& pass);

// The checks of the two sign-in dialogs. They speak through Avisos and report whether the
// person was accepted and which field takes the focus. Typed text is compared in upper case.
class Acceso {
public:
    // The field of the dialog that takes the focus after a refusal.
    enum class Campo { Ninguno, Cajero, Clave };

    explicit Acceso(TGlobalPar& global) : global_(global) {}

    struct Resultado {
        bool aceptado = false;
        Campo campoFoco = Campo::Ninguno;
    };

    // Administrator (user 1). Accepted: the signed-in cashier is signed out.
    Resultado Administrador(const QString& clave);
    // Cashier by code and password. Accepted: CajeroActual and setting gcajero are set.
    Resultado Cajero(const QString& codigo, const QString& clave);

private:
    TGlobalPar& global_;
};

} // namespace est
