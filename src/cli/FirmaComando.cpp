#include "cli/FirmaComando.h"

#include "core/acceso/TurnoCajero.h"
#include "core/comun/Avisos.h"

#include <iostream>
#include <string>
#include <unistd.h>

namespace est::cli {

const QString kUsoFirma = QStringLiteral(
    "--cajero CODIGO [--clave-entrada | --clave CLAVE (visible a otros usuarios en 'ps')]");

namespace {

std::optional<QString> claveDeEntrada() {
    std::string linea;
    if (!std::getline(std::cin, linea)) {
        return std::nullopt;
    }
    if (!linea.empty() && linea.back() == '\r') {
        linea.pop_back();
    }
    return QString::fromStdString(linea);
}

TurnoCajero turnoDe(Contexto& c, TGlobalPar& g) {
    return TurnoCajero(g, c.instalacion().carpeta(), c.instalacion().datos().cadenaBase());
}

// The password the command was given, if any (not the shift, not the question).
std::optional<QString> claveDada(const FirmaPedida& firma) {
    if (firma.clave) {
        return firma.clave;
    }
    if (firma.claveEntrada) {
        return claveDeEntrada().value_or(QString());
    }
    const QString entorno = qEnvironmentVariable("ESTACIONADERO_CLAVE");
    if (!entorno.isEmpty()) {
        return entorno;
    }
    return std::nullopt;
}

std::optional<QString> preguntarClave(Contexto& c, const QString& cajero) {
    if (isatty(STDIN_FILENO) == 0) {
        c.avisos().informacion(
            QStringLiteral("Sin contraseña del cajero: use --clave-entrada (una línea de la "
                           "entrada estándar), ESTACIONADERO_CLAVE o abra su turno con "
                           "'estacionadero-cli iniciar-turno'"));
        return std::nullopt;
    }
    return c.avisos().pedirTexto({}, QStringLiteral("Contraseña del cajero ") + cajero, true);
}

// iniciar-turno --cajero CODIGO [...]: the password always (never a shift), then the new shift.
int iniciarTurno(Contexto& c, QStringList args) {
    const FirmaPedida firma = tomarFirma(args);
    if (!firma.cajero || !args.isEmpty()) {
        return uso(c, QStringLiteral("iniciar-turno"));
    }
    TGlobalPar* g = c.global();
    if (!g) {
        return 1;
    }
    auto clave = claveDada(firma);
    if (!clave) {
        clave = preguntarClave(c, firma.cajero->trimmed().toUpper());
    }
    if (!firmarCajero(c, *g, *firma.cajero, clave.value_or(QString()))) {
        return 1;
    }
    const auto vence = turnoDe(c, *g).abrir(*firma.cajero);
    if (!vence) {
        return 1;
    }
    c.salida() << vence->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << Qt::endl;
    return 0;
}

// cerrar-turno --cajero CODIGO [...]: signed in as any money command, then the shift revoked.
int cerrarTurno(Contexto& c, QStringList args) {
    const FirmaPedida firma = tomarFirma(args);
    if (!firma.cajero || !args.isEmpty()) {
        return uso(c, QStringLiteral("cerrar-turno"));
    }
    TGlobalPar* g = c.global();
    if (!g || !firmarComando(c, *g, firma)) {
        return 1;
    }
    turnoDe(c, *g).cerrar(*firma.cajero);
    return 0;
}

} // namespace

FirmaPedida tomarFirma(QStringList& args) {
    FirmaPedida f;
    f.cajero = tomarOpcion(args, QStringLiteral("--cajero"));
    f.clave = tomarOpcion(args, QStringLiteral("--clave"));
    f.claveEntrada = tomarBandera(args, QStringLiteral("--clave-entrada"));
    return f;
}

bool firmarComando(Contexto& c, TGlobalPar& g, const FirmaPedida& firma) {
    const QString cajero = firma.cajero.value_or(QString()).trimmed();
    auto clave = claveDada(firma);
    if (!clave && !cajero.isEmpty() && turnoDe(c, g).firmar(cajero)) {
        return true;
    }
    if (!clave && !cajero.isEmpty()) {
        clave = preguntarClave(c, cajero.toUpper());
    }
    return firmarCajero(c, g, cajero, clave.value_or(QString()));
}

void registrarComandosTurno() {
    registrar(QStringLiteral("iniciar-turno"), kUsoFirma, iniciarTurno);
    registrar(QStringLiteral("cerrar-turno"), kUsoFirma, cerrarTurno);
}

} // namespace est::cli
