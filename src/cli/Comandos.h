#pragma once

#include "Avisos.h"
#include "Instalacion.h"
#include "Reloj.h"
#include "TGlobalPar.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>
#include <memory>

namespace est::cli {

// What every command receives: its own arguments (global options removed), the output for
// results, the operator's messages, the clock, and the program's database on demand.
class Contexto {
public:
    Contexto(QString carpetaInstalacion, Avisos& avisos, const Reloj& reloj, QTextStream& salida)
        : instalacion_(std::move(carpetaInstalacion)), avisos_(avisos), reloj_(reloj),
          salida_(salida) {}

    Avisos& avisos() { return avisos_; }
    const Reloj& reloj() const { return reloj_; }
    QTextStream& salida() { return salida_; }
    Instalacion& instalacion() { return instalacion_; }

    // Connects through the installation file (with its messages); null on failure.
    TGlobalPar* global();

private:
    Instalacion instalacion_;
    Avisos& avisos_;
    const Reloj& reloj_;
    QTextStream& salida_;
    std::unique_ptr<TGlobalPar> global_;
};

// A command returns the process exit code: 0 success, 1 a failed operation, 2 bad usage.
using Comando = std::function<int(Contexto&, QStringList)>;

struct DescripcionComando {
    QString uso;
    Comando ejecutar;
};

// The commands by name. Each group of commands adds itself through registrar().
std::map<QString, DescripcionComando>& comandos();
void registrar(const QString& nombre, const QString& uso, Comando comando);
void registrarComandosBase();
void registrarComandosTarifa();
void registrarComandosFacturacion();
void registrarComandosFel();
void registrarComandosCaja();

// Takes "--nombre valor" out of the arguments; nullopt when absent.
std::optional<QString> tomarOpcion(QStringList& argumentos, const QString& nombre);
// Takes a flag "--nombre" out of the arguments.
bool tomarBandera(QStringList& argumentos, const QString& nombre);
// The value of option `opcion`, or else of the environment variable (keeps it off `ps`).
QString claveDe(QStringList& args, const QString& opcion, const char* variable);
// Signs the cashier in as the cashier dialog does; false with the dialog's message.
bool firmarCajero(TGlobalPar& g, const QString& codigo, const QString& clave);
void registrarComandosPortal();
void registrarComandosReporteFel();

// Runs the command line (without the program name). Global options: --instalacion DIR,
// --ahora "dd/mm/aaaa HH:MM:SS", --si.
int ejecutar(QStringList argumentos, QTextStream& salida);

} // namespace est::cli
