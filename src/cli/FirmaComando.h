#pragma once

#include "cli/Comandos.h"

#include <QString>
#include <optional>

namespace est::cli {

// How a command's cashier proves who they are, taken from its arguments.
struct FirmaPedida {
    std::optional<QString> cajero; // --cajero CODIGO
    std::optional<QString> clave;  // --clave CLAVE: visible to every local user in `ps`
    bool claveEntrada = false;     // --clave-entrada: one line read from standard input
};

// The usage of the sign-in options, for the usage line of every command that takes them.
extern const QString kUsoFirma;

// Takes --cajero, --clave and --clave-entrada out of the arguments.
FirmaPedida tomarFirma(QStringList& args);

// Signs the command's cashier in, the same way for every command that writes money. The
// password, in this order: --clave, --clave-entrada (a line of standard input),
// ESTACIONADERO_CLAVE; without one, the cashier's open shift (iniciar-turno); without a shift,
// a question on the terminal (typed without echo). False after telling why.
bool firmarComando(Contexto& c, TGlobalPar& g, const FirmaPedida& firma);

void registrarComandosTurno();

} // namespace est::cli
