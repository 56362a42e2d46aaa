#pragma once

#include "core/catalogos/DefinicionesCatalogo.h"

namespace est {

// Contracts with their vehicle (plate, type, brand, line) and owner (identification, name).
DefinicionCatalogo catalogoContrato();
// What the contract window lists when it opens: the contracts that ended on or before the
// first day of the month of `hoy`, by number.
FiltroBusqueda filtroInicialContrato(const QDate& hoy);
// The contracts of one plate, by number (the contract picker of the monthly payment).
FiltroBusqueda filtroContratosDePlaca(const QString& placa);

// The instalments (CONDET) with their contract's number and plate.
DefinicionCatalogo catalogoMensualidad();
// The instalments of one contract.
FiltroBusqueda filtroMensualidadesDe(qlonglong contraid);

} // namespace est
