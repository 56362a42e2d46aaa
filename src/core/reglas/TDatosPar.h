#pragma once

#include "core/acceso/SecretoPortal.h"
#include "core/reglas/TablaEditable.h"

#include <QVariant>
#include <functional>

namespace est {

class TGlobalPar;

// The data module: one editable table per catalogue with its rules, on the program's
// connection of the parameters module.
class TDatosPar {
public:
    TDatosPar(TGlobalPar& global, const QString& rutaLlavePortal);

    TGlobalPar& global() { return global_; }
    SecretoPortal& secreto() { return secreto_; }

    TablaEditable TTipoVehi;
    TablaEditable TMarca;
    TablaEditable TVehiculo;
    TablaEditable TUsuarios;
    TablaEditable TCajero;
    TablaEditable TTerceros;
    TablaEditable TCiudane;
    TablaEditable TContrato;
    TablaEditable TConDet;
    TablaEditable TMovimiento;
    TablaEditable THistorico;

    // The contract whose instalments are being edited (CONTRAID), set by the contract window.
    QVariant ContratoActual;
    // Sends a tercero to the portal by its cedula; installed by the portal services. A new
    // tercero is sent after its insert when the signed-in cashier has a portal company.
    std::function<void(const QString& cedula)> subirTerceroPortal;

private:
    TGlobalPar& global_;
    SecretoPortal secreto_;
};

} // namespace est
