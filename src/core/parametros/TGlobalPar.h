#pragma once

#include "core/ajustes/Ajustes.h"
#include "core/ajustes/Auditoria.h"
#include "core/ajustes/Contadores.h"
#include "core/db/Conexion.h"
#include "core/db/SqlGenerico.h"
#include "core/parametros/Sesion.h"

#include <memory>

namespace est {

class Avisos;
class Reloj;

// The long-lived parameters module of one run: the working values of the session and access
// to the focused services on the program's database.
class TGlobalPar {
public:
    TGlobalPar(std::unique_ptr<db::Conexion> conexion, Avisos& avisos, const Reloj& reloj);

    db::Conexion& conexion() { return *conexion_; }
    Avisos& avisos() { return avisos_; }
    const Reloj& reloj() const { return reloj_; }
    Sesion& sesion() { return sesion_; }
    Ajustes& ajustes() { return ajustes_; }
    Contadores& contadores() { return contadores_; }
    Auditoria& auditoria() { return auditoria_; }
    SqlGenerico& sql() { return sql_; }

    // Ticket code of the signed-in cashier for a date and a time "hh:mm:ss".
    QString CodigoVerificacion(const QDate& dia, const QString& hora);

    // Loads DiaOperativo (today, written back, when GDiaOper is empty), AperturaCaja,
    // PuertoCaja and TipoReporte.
    void CargarValoresTrabajo();
    // "MARZO 2024" from GDiaOper.
    QString TextoPeriodo();

    // The checks before daily billing opens: a different operating day is confirmed, an
    // earlier open day or a closed operating day stop it. True when billing may open.
    bool VerificarDiaOperativo();

private:
    std::unique_ptr<db::Conexion> conexion_;
    Avisos& avisos_;
    const Reloj& reloj_;
    Sesion sesion_;
    Ajustes ajustes_;
    Contadores contadores_;
    Auditoria auditoria_;
    SqlGenerico sql_;
};

} // namespace est
