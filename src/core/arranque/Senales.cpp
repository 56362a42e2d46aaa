#include "core/arranque/Senales.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace est::senales {

namespace {

volatile std::sig_atomic_t senal = 0;
int tubo[2] = {-1, -1};
std::atomic<bool> instalado{false};

void alRecibir(int numero) {
    senal = numero;
    // Only async-signal-safe calls here: one byte down the pipe wakes whoever waits on it.
    const char byte = static_cast<char>(numero);
    [[maybe_unused]] const auto escrito = write(tubo[1], &byte, 1);
}

void ponerManejadores() {
    struct sigaction accion {};
    accion.sa_handler = alRecibir;
    sigemptyset(&accion.sa_mask);
    // Interrupted system calls resume: the database client's network reads must not fail on
    // a signal; the program checks the flag at its own safe points instead.
    accion.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &accion, nullptr);
    sigaction(SIGINT, &accion, nullptr);
}

} // namespace

void instalar() {
    if (instalado.exchange(true)) {
        return;
    }
    if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) {
        tubo[0] = tubo[1] = -1;
    }
    ponerManejadores();
}

void recuperar() {
    if (instalado) {
        ponerManejadores();
    }
}

int recibida() {
    return senal;
}

int descriptorAviso() {
    return tubo[0];
}

} // namespace est::senales
