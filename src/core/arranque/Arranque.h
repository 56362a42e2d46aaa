#pragma once

#include "core/db/Conexion.h"

#include <QString>
#include <memory>

namespace est {

class Avisos;
class Instalacion;

// The machine's number format as the program uses it. The program pins its own format at
// start-up ("." decimals, "," thousands), so a desktop with comma decimals does not stop it;
// the check stays against the format actually in force.
bool formatoNumericoValido();
void fijarFormatoNumerico();

// Regional check, installation file and connection. Null after having told the operator why.
std::unique_ptr<db::Conexion> ConectarBase(Instalacion& instalacion, Avisos& avisos);

// Opens a database named by the two settings of the accounting connection, with the same
// message on failure. Null after the message.
std::unique_ptr<db::Conexion> conectarCadena(const db::ParametrosConexion& parametros,
                                             Avisos& avisos);

} // namespace est
