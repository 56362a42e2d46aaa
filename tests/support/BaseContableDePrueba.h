#pragma once

#include "core/db/Conexion.h"

#include <QString>
#include <memory>

namespace est::pruebas {

// The accounts, company and settings a new accounting database of the tests holds.
struct DatosContables {
    QString nitEmpresa = QStringLiteral("900123456");
    int ciudadEmpresa = 54001;
    bool responsabilidadPN = true; // RESPONSABILIDADFISCAL holds "R-99-PN"
};

// An accounting database of the suite as the posting of sales uses it: exactly the tables and
// columns it reads and writes, generators and triggers for MOVID and TERID, and a unique key on
// voucher type + prefix + number. The chart of accounts holds the codes of cuentasDePrueba().
std::unique_ptr<db::Conexion> crearBaseContable(const db::ParametrosConexion& parametros,
                                                const DatosContables& datos = {});

// Codes and PUCIDs of the chart: caja 110505 (1), ingreso 414595 (2), adicional 414599 (3),
// IVA 240805 (4), ajuste 425005 (5).
struct CuentaDePrueba {
    const char* clave; // the setting of this program that names it
    const char* codigo;
    int pucid;
};
inline constexpr CuentaDePrueba kCuentasDePrueba[] = {
    {"GPCtaCaja", "110505", 1}, {"GPCtaIngreso", "414595", 2},    {"GPIngAdicion", "414599", 3},
    {"GPCtaIVa", "240805", 4},  {"GPCtaAjustePeso", "425005", 5},
};

} // namespace est::pruebas
