#include "cli/AvisosTerminal.h"

#include "core/arranque/Senales.h"
#include "core/comun/Bitacora.h"

#include <cstdio>
#include <iostream>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace est::cli {

namespace {

void escribir(const QString& texto) {
    std::cerr << texto.toStdString() << std::endl;
}

bool hayTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

std::optional<std::string> leerLinea(bool oculto) {
    termios antes{};
    const bool ocultar = oculto && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (ocultar) {
        termios sinEco = antes;
        sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
    }
    // A question waiting for the operator gives way to SIGTERM or SIGINT: it counts as
    // cancelled, and the command ends without writing.
    pollfd esperas[2] = {{STDIN_FILENO, POLLIN, 0}, {senales::descriptorAviso(), POLLIN, 0}};
    while (senales::recibida() == 0 && poll(esperas, 2, -1) < 0) {
    }
    std::string linea;
    const bool ok = senales::recibida() == 0 && static_cast<bool>(std::getline(std::cin, linea));
    if (ocultar) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::cerr << std::endl;
    }
    if (!ok) {
        return std::nullopt;
    }
    return linea;
}

} // namespace

// Errors and warnings go to the technician's log too; under systemd that log is this very
// stream (with the line's priority), so the line is written once.
void AvisosTerminal::error(const QString& texto) {
    bitacora::error(texto);
    if (!bitacora::alDiario()) {
        escribir(texto);
    }
}
void AvisosTerminal::advertencia(const QString& texto) {
    bitacora::advertencia(texto);
    if (!bitacora::alDiario()) {
        escribir(texto);
    }
}
void AvisosTerminal::informacion(const QString& texto) {
    escribir(texto);
}

bool AvisosTerminal::confirmar(const QString& texto, const QString& /*titulo*/,
                               Respuesta /*porDefecto*/) {
    escribir(texto);
    if (siATodo_) {
        std::cerr << "S" << std::endl;
        return true;
    }
    if (!hayTerminal()) {
        return false;
    }
    std::cerr << "(S/N) " << std::flush;
    const auto linea = leerLinea(false);
    return linea && !linea->empty() && (linea->front() == 'S' || linea->front() == 's');
}

std::optional<QString> AvisosTerminal::pedirTexto(const QString& titulo, const QString& etiqueta,
                                                  bool oculto) {
    if (!hayTerminal()) {
        return std::nullopt;
    }
    if (!titulo.isEmpty()) {
        escribir(titulo);
    }
    std::cerr << etiqueta.toStdString() << ": " << std::flush;
    const auto linea = leerLinea(oculto);
    if (!linea) {
        return std::nullopt;
    }
    return QString::fromStdString(*linea);
}

} // namespace est::cli
