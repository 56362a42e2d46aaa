#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QDate;

namespace est {

class TGlobalFEL;
class TGlobalPar;

// The series of the send window: each invoice through GenerarJsonFEL in order, only the last
// one's outcome shown; a sending that fails (cannot be built, no service date, no answer)
// stops the series, a refusal does not. An invoice that got its CUFE is then recorded in the
// portal when the signed-in cashier has a portal company. The series flags are cleared at
// the end whatever happened. The number of invoices tried.
int EnviarSerie(TGlobalPar& global, TGlobalFEL& fel, const std::vector<qlonglong>& facturas);

// The outcome of one invoice of the unattended sending.
struct EnvioPendiente {
    enum class Resultado { Enviada, Rechazada, Pendiente, EnOtraTerminal, YaEnviada };
    qlonglong hmovid = 0;
    QString factura; // prefix and number, "FE-120"
    Resultado resultado = Resultado::Pendiente;
    QString mensaje;
    bool quedaPendiente() const {
        return resultado == Resultado::Rechazada || resultado == Resultado::Pendiente;
    }
};
QString TextoResultado(EnvioPendiente::Resultado r);

// Sends every pending invoice of the billing prefix (optionally limited by date) one at a
// time, in the order they were billed, safely beside terminals that bill and send: an
// invoice another attachment is sending, or sent since this series began, is left to it.
// `ultimoAviso` gives the last message the operator would have seen; `alEnviar` is told the
// outcome of each invoice as it is known. Every invoice is tried, whatever the earlier ones
// gave.
std::vector<EnvioPendiente>
EnviarPendientes(TGlobalPar& global, TGlobalFEL& fel, std::optional<QDate> desde,
                 std::optional<QDate> hasta, const std::function<QString()>& ultimoAviso,
                 const std::function<void(const EnvioPendiente&)>& alEnviar);

} // namespace est
