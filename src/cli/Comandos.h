#pragma once

#include "core/arranque/Instalacion.h"
#include "core/comun/Avisos.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>
#include <memory>

namespace est {
class Cambio;
}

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

// The commands by name. Each group of commands adds itself through registrar(). A name of two
// words ("reporte tarifas") is a command of a family: its two words select it.
std::map<QString, DescripcionComando>& comandos();
void registrar(const QString& nombre, const QString& uso, Comando comando);
void registrarComandosBase();
void registrarComandosTarifa();
void registrarComandosFacturacion();
void registrarComandosFel();
void registrarComandosCaja();
void registrarComandosContabilidad();
void registrarComandosContrato();

// The cashier signs in as the cashier dialog checks it (code and password typed upper case).
bool firmarCajero(Contexto& c, TGlobalPar& g, const QString& codigo, const QString& clave);
// The administrator's password confirms an annulment.
bool administradorConfirma(Contexto& c, TGlobalPar& g, const QString& clave);
// The payment dialog's rules driven by options: discount, amount received, annulment (after
// the administrator's password). True when the payment is accepted.
bool cobrar(Contexto& c, TGlobalPar& g, Cambio& cambio, const std::optional<QString>& descuento,
            const std::optional<QString>& recibido, bool anular, const QString& claveAdmin);
// A row as a JSON object: numbers as numbers, dates as dd/mm/aaaa (with the time when it has
// one), NULL as null.
QJsonValue valorJson(const QVariant& v);
QJsonObject filaJson(const db::Fila& fila);

// Shows the command's usage; returns the exit code of bad usage (2).
int uso(Contexto& c, const QString& nombre);
void registrarComandosReporte();
// A report of the command "reporte NOMBRE ..." (the first one registered adds "reporte").
void registrarReporte(const QString& nombre, const QString& uso, Comando comando);
// The reports of "reporte NOMBRE" by name.
std::map<QString, DescripcionComando>& reportes();
void registrarComandosTipoVehiculo();
void registrarComandosTarifasVigentes();
void registrarComandosOcupacion();

// Takes "--nombre valor" out of the arguments; nullopt when absent. A following option
// ("--otra") is never taken as the value: the option stays and the command sees bad usage.
std::optional<QString> tomarOpcion(QStringList& argumentos, const QString& nombre);
// Takes a flag "--nombre" out of the arguments.
bool tomarBandera(QStringList& argumentos, const QString& nombre);
// The value of option `opcion`, or else of the environment variable (keeps it off `ps`).
QString claveDe(QStringList& args, const QString& opcion, const char* variable);
void registrarComandosPortal();
void registrarComandosReporteFel();

// Runs the command line (without the program name). Global options: --instalacion DIR,
// --ahora "dd/mm/aaaa HH:MM:SS", --si.
int ejecutar(QStringList argumentos, QTextStream& salida);

} // namespace est::cli
