#pragma once

#include <QString>

namespace est {

struct RespuestaHttp;

// What a reply of the invoicing service says about one invoice.
struct VeredictoFel {
    enum class Tipo {
        Aceptada,    // DIAN accepted it: a CUFE the row can hold
        Rechazada,   // DIAN refused it: it may be corrected and sent again
        Desconocida, // no telling: the service may hold it; it is asked about before any resend
        NoLaConoce,  // (status query only) the service has no record of it: it may be sent
    };
    Tipo tipo = Tipo::Desconocida;
    QString estado;    // as stored in ESTADODIAN (at most its width)
    QString cufe;      // only for Aceptada
    QString fecha;     // FECHAHORAENVIO, at most its width
    QString contenido; // the service's own message, or ours when it gave none usable
};

// The widths of the columns the verdict is stored in.
constexpr int kAnchoCufe = 300;
constexpr int kAnchoEstadoDian = 20;
constexpr int kAnchoFechaEnvio = 50;
constexpr int kAnchoMensajeFe = 1990;

// The reply to "/FEL/SendJsonFel". Only a 2xx reply whose JSON object says "EXITOSA" with a CUFE
// that fits the column is an acceptance; a 2xx object with another state is a refusal; anything
// else (no reply, a timeout, a non-2xx status whatever its body says, a body that is not a JSON
// object, an acceptance without a usable CUFE) leaves the outcome unknown. `contenidoPrevio` is
// the message kept when the reply brings none (the transaction's reply).
VeredictoFel veredictoEnvio(const RespuestaHttp& respuesta, const QString& contenidoPrevio);

// The reply to the status query ("/FEL/UpdateFEL") of an invoice whose last sending has no known
// outcome: Aceptada with a usable CUFE; Rechazada when the state says so; NoLaConoce when the
// object carries neither a CUFE nor a state; any other state (still in process), an acceptance
// without a usable CUFE or no valid reply: Desconocida.
VeredictoFel veredictoConsulta(const RespuestaHttp& respuesta);

} // namespace est
