#include "core/reglas/TDatosPar.h"

#include "core/reglas/ReglasCatalogos.h"

namespace est {

TDatosPar::TDatosPar(TGlobalPar& global, const QString& rutaLlavePortal)
    : TTipoVehi(reglaTipoVehi(), *this), TMarca(reglaMarca(), *this),
      TVehiculo(reglaVehiculo(), *this), TUsuarios(reglaUsuarios(), *this),
      TCajero(reglaCajero(), *this), TTerceros(reglaTerceros(), *this),
      TCiudane(reglaCiudane(), *this), TContrato(reglaContrato(), *this),
      TConDet(reglaConDet(), *this), TMovimiento(reglaMovimiento(), *this),
      THistorico(reglaHistorico(), *this), global_(global), secreto_(rutaLlavePortal) {}

} // namespace est
