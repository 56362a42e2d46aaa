#include "parking/Facturacion.h"

#include "core/comun/Dinero.h"

#include "core/ajustes/Contadores.h"
#include "core/comun/Avisos.h"
#include "core/comun/CodigoVerificacion.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/EntradaRechazada.h"
#include "parking/FechasFactura.h"
#include "parking/Ocupacion.h"
#include "parking/SalidaRechazada.h"
#include "parking/VentaDelDia.h"

#include <algorithm>

#include "core/db/Reintento.h"

namespace est {

namespace {

QString texto(double v) {
    return QString::number(v, 'g', 15);
}

// The "00" series of invoices of total 0 has no counter: its next number is one more than the
// highest stored. Terminals invoicing different operating days do not share a sales row, so
// the series is serialised by writing a row of its own first, the counter setting of the
// prefix "00", which then keeps the last number taken: a second
// terminal waits for that row, meets the conflict when the first commits, and retries reading
// the new highest number.
QString siguienteSinValor(db::Transaccion& t) {
    const QString serie = QStringLiteral("00");
    Ajustes::grabar(t, Ajuste::ConsecutivoFactura, serie, QString()); // locks the row until the end
    const auto max = t.primera(QStringLiteral("SELECT MAX(CAST(CONS AS INTEGER)) AS CONS FROM "
                                              "HISTOMOV WHERE CODPREFIJO = '00'"));
    const QString numero = QString::number((max ? max->entero(QStringLiteral("CONS")) : 0) + 1);
    Ajustes::grabar(t, Ajuste::ConsecutivoFactura, serie, numero);
    return numero;
}

// Each round of a retried exit waits at most the lock time-out: two of them bound the wait of
// a cashier behind a stalled terminal.
int limiteEspera(const db::Conexion& c) {
    return c.esperaBloqueo() > 0 ? 2000 * c.esperaBloqueo() : 60000;
}

// The exit transaction retried whole on a conflict. Rows still held after `limiteMs` (a
// terminal stalled in the middle of an exit) refuse the exit in Spanish; nothing of it was
// written.
template <typename F> FacturaRegistrada reintentarSalida(F&& salida, int limiteMs) {
    try {
        return db::reintentarEnConflicto(std::forward<F>(salida), true, limiteMs);
    } catch (const db::ErrorBD& e) {
        if (!e.esConflicto()) {
            throw;
        }
        throw SalidaRechazada(
            QStringLiteral("Otra terminal tiene ocupadas las ventas del día y no las libera: no "
                           "se grabó la factura. Intente de nuevo en un momento."));
    }
}

// An open stay about to be stored. Entries of one cashier in the same second (two terminals, or
// one fast one) get the ticket code with a sequence suffix, "-2", "-3"...: the code is unique
// among the open stays (its key) and the invoices (checked in the insert), so a ticket names one
// stay only.
struct EstadiaNueva {
    qlonglong vehid;
    QDateTime entrada;
    QString codigo;
    bool servicioAdicional;
    QVariant cajero; // null when the session's cashier is no number
};

// Inserts the stay with the first free code; returns it. A refusal on the vehicle's key reaches
// the caller.
QString insertarEstadia(db::Transaccion& t, const EstadiaNueva& e) {
    for (int vez = 1;; ++vez) {
        const QString verifi =
            vez == 1 ? e.codigo : e.codigo + QLatin1Char('-') + QString::number(vez);
        try {
            const quint64 filas = t.ejecutar(
                QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                               "FACSERADI, CAJEROID) SELECT ?, ?, ?, ?, ?, ? FROM RDB$DATABASE "
                               "WHERE NOT EXISTS (SELECT 1 FROM HISTOMOV WHERE VERIFI = ?)"),
                {e.vehid, e.entrada.date(), e.entrada.time().toString(QStringLiteral("HH:mm")),
                 verifi, e.servicioAdicional ? QStringLiteral("S") : QStringLiteral("N"), e.cajero,
                 verifi});
            if (filas > 0) {
                return verifi;
            }
            // an invoice already carries this code
        } catch (const db::ErrorBD& error) {
            if (!error.esLlaveDuplicada() ||
                !error.texto().contains(QLatin1String("UNQ_MOVIMIENTO_VERIFI"))) {
                throw;
            }
            // Another open stay has it: go on past the codes of this second already taken,
            // rather than one by one.
            const auto tomados = t.primera(
                QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE VERIFI STARTING WITH ?"),
                {e.codigo});
            vez = std::max(vez, static_cast<int>(tomados->valor(0).toLongLong()));
        }
    }
}

} // namespace

QString Facturacion::numeroCompra(const QDate& dia) {
    return QStringLiteral("ES") + dia.toString(QStringLiteral("yyyyMMdd"));
}

ResultadoPlaca Facturacion::BuscarPlaca(const QString& placa) {
    ResultadoPlaca r;
    // The vehicle and its open stay (the first one, should a database hold two) in one
    // statement: one round trip to the server per lookup.
    const auto v = global_.conexion().primera(
        QStringLiteral("SELECT V.VEHID, T.NOMBRE, V.PLACA, M.DESCRIP AS MARC, V.LINEA, "
                       "TV.DESCRIP AS TIPO, TV.CODTIPO, TV.TIPOFACT, E.MOVID, E.FECHAINI, "
                       "E.HORAINI, E.VERIFI, E.FACSERADI, E.CAJEROID FROM VEHICULO V "
                       "LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                       "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID "
                       "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
                       "LEFT JOIN MOVIMIENTO E ON E.MOVID = "
                       "(SELECT MIN(MOVID) FROM MOVIMIENTO WHERE VEHID = V.VEHID) "
                       "WHERE V.PLACA = ?"),
        {placa});
    if (!v) {
        return r;
    }
    r.vehiculo =
        VehiculoPlaca{v->entero(QStringLiteral("VEHID")),  v->texto(QStringLiteral("NOMBRE")),
                      v->texto(QStringLiteral("PLACA")),   v->texto(QStringLiteral("MARC")),
                      v->texto(QStringLiteral("LINEA")),   v->texto(QStringLiteral("TIPO")),
                      v->texto(QStringLiteral("CODTIPO")), v->texto(QStringLiteral("TIPOFACT"))};
    if (!v->texto(QStringLiteral("FACSERADI")).isEmpty()) {
        r.estadia = EstadiaAbierta{
            v->entero(QStringLiteral("MOVID")),    v->fecha(QStringLiteral("FECHAINI")).date(),
            v->texto(QStringLiteral("HORAINI")),   v->texto(QStringLiteral("VERIFI")),
            v->texto(QStringLiteral("FACSERADI")), v->valor(QStringLiteral("CAJEROID"))};
    }
    return r;
}

QString Facturacion::RegistrarEntrada(qlonglong vehid, bool servicioAdicional,
                                      QDateTime* fechaHora) {
    const QDateTime ahora = global_.reloj().ahora();
    EstadiaNueva nueva{
        vehid,
        ahora,
        global_.CodigoVerificacion(ahora.date(), ahora.time().toString(QStringLiteral("HH:mm:ss"))),
        servicioAdicional,
        {}};
    bool esNumero = false;
    const qlonglong cajero = global_.sesion().CajeroActual.toLongLong(&esNumero);
    if (esNumero) {
        nueva.cajero = cajero;
    }
    auto& c = global_.conexion();
    const bool rechazaLleno = global_.ajustes().get(Ajuste::RechazaCupoLleno);
    const QString yaDentro = QStringLiteral("El Vehículo ya se encuentra en el Estacionadero");
    // The check of the type's spaces and the insert in one transaction (see Ocupacion.h).
    // A refusal on the vehicle's key does not prove that the other terminal's entry was kept:
    // two terminals inserting the same vehicle at once can both be refused and both roll back.
    // So the whole entry is tried again, and only a stay committed by then refuses it.
    QString verifi;
    bool otraVez = false;
    std::optional<OcupacionTipo> cupo;
    try {
        cupo = db::reintentarEnConflicto(
            [&] {
                auto t = c.iniciar();
                if (std::exchange(otraVez, true) &&
                    t.primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO WHERE VEHID = ?"),
                              {vehid})) {
                    throw EntradaRechazada(yaDentro);
                }
                auto revisado = revisarCupoEntrada(t, c, vehid, rechazaLleno);
                verifi = insertarEstadia(t, nueva);
                t.confirmar();
                return revisado;
            },
            true);
    } catch (const db::ErrorBD& e) {
        if (e.esLlaveDuplicada()) {
            throw EntradaRechazada(yaDentro); // refused at every round for a whole minute
        }
        throw;
    }
    if (cupo && cupo->lleno()) {
        // Registered all the same (the lot only warns): told after the commit, no lock held.
        OcupacionTipo despues = *cupo;
        ++despues.ocupados;
        global_.avisos().advertencia(textoCupoExcedido(despues));
    }
    if (fechaHora) {
        *fechaHora = ahora;
    }
    return verifi;
}

EstadiaActual Facturacion::PrepararSalida(const VehiculoPlaca& vehiculo,
                                          const EstadiaAbierta& estadia, DatosEstadia* paraTarifa) {
    const QDateTime ahora = global_.reloj().ahora();
    EstadiaActual e;
    e.VehId = vehiculo.vehid;
    e.FechaEntrada = estadia.fechaini;
    e.HoraEntrada = estadia.horaini;
    e.FechaSalida = ahora.date();
    e.HoraSalida = ahora.time().toString(QStringLiteral("HH:mm"));
    e.CajeroEntrada = estadia.cajeroid;
    e.Verifi = estadia.verifi;
    if (paraTarifa) {
        paraTarifa->fechaEntrada = lib::FechaCorta(e.FechaEntrada);
        paraTarifa->horaEntrada = e.HoraEntrada;
        paraTarifa->fechaSalida = lib::FechaCorta(e.FechaSalida);
        paraTarifa->horaSalida = e.HoraSalida;
        paraTarifa->entradaGuardada =
            QDateTime(e.FechaEntrada, QTime::fromString(e.HoraEntrada, QStringLiteral("HH:mm")));
        paraTarifa->facseradi = estadia.facseradi == QLatin1String("S");
        paraTarifa->codtipo = vehiculo.codtipo;
        paraTarifa->tipofact = vehiculo.tipofact;
        const QTime horaTique = horaDeCodigoVerificacion(e.Verifi);
        if (horaTique.isValid() && horaTique.toString(QStringLiteral("HH:mm")) == e.HoraEntrada) {
            paraTarifa->entradaSegundos = QDateTime(e.FechaEntrada, horaTique);
        }
        paraTarifa->salidaSegundos = ahora;
    }
    return e;
}

FacturaRegistrada Facturacion::Facturar(const DatosFactura& d) {
    if (const auto motivo = fechasNoFacturables(d.estadia)) {
        throw SalidaRechazada(*motivo);
    }
    auto& c = global_.conexion();
    auto& sesion = global_.sesion();
    const QDate dia = lib::LeerFechaCorta(sesion.DiaOperativo);
    const auto& liq = d.liquidacion;
    const bool anular = d.anular;
    // Amounts of this invoice; an annulled one stores every amount as 0. The columns are
    // DOUBLE PRECISION: each is written as its two-decimal figure.
    const auto monto = [&](Dinero v) { return anular ? 0.0 : v.aDouble(); };
    const double total = monto(liq.VlrTotal);
    const Dinero descontado = anular ? Dinero() : liq.VlrDescuento;
    const double descuento = descontado.aDouble();
    const double neto = monto(liq.VlrTotal - liq.VlrDescuento);
    const double subtotal = monto(liq.VlrSubtotal);
    const double iva = monto(liq.VlrIva);
    const double adicional = monto(liq.VlrServAdic);
    const double tarifaValor = monto(liq.VlrTarifa);

    // The lines as the tariff broke them down (a lot not responsible for VAT: none).
    const auto& cifras = d.cifras;
    const double porciva = cifras.porcentajeIva;
    const double T = cifras.tarifa.aDouble();
    const int N = static_cast<int>(cifras.unidades);
    const double S = cifras.recargo.aDouble();
    const LineaFactura& lt = cifras.lineaTarifa;
    const LineaFactura& la = cifras.lineaAdicional;
    const LineaFactura& ls = cifras.lineaRecargo;
    // The prefix as this exit starts (the snapshot of its operation, when there is one).
    const QString prefijo = global_.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed();

    return reintentarSalida(
        [&] {
            auto t = c.iniciar();
            FacturaRegistrada f;

            // The day's sales row, locked until the commit; a day closed by another terminal
            // (even after this one opened billing) refuses the exit.
            const qlonglong ventasId =
                AcumularVentaDelDia(t, dia, {total, descuento, subtotal, iva, adicional});

            // The invoice number: the prefix's counter, or the "00" series for a total of 0.
            if (liq.VlrTotal > Dinero()) {
                f.prefijo = prefijo;
                f.numero = TomarNumeroFactura(t, f.prefijo);
            } else {
                f.prefijo = QStringLiteral("00");
                f.numero = siguienteSinValor(t);
            }

            sesion.AuditoriaActiva = true;
            global_.auditoria().Auditar(t, QString(),
                                        anular
                                            ? QStringLiteral("Anular Factura Nro. ") + f.numero +
                                                  QStringLiteral(" Valor $0")
                                            : QStringLiteral("Registrar Factura Nro. ") + f.numero +
                                                  QStringLiteral(" Valor $") + texto(neto));

            const auto& e = d.estadia;
            bool cajeroEsNumero = false;
            const qlonglong cajeroSalida = sesion.CajeroActual.toLongLong(&cajeroEsNumero);
            // the stay's own entry date (the vehicle may have entered days before)
            const db::Parametros valores{e.VehId,
                                         e.FechaEntrada,
                                         e.HoraEntrada,
                                         e.FechaSalida,
                                         e.HoraSalida,
                                         tarifaValor,
                                         descuento,
                                         neto,
                                         e.Verifi,
                                         ventasId,
                                         e.CajeroEntrada,
                                         cajeroEsNumero ? QVariant(cajeroSalida) : QVariant(),
                                         f.numero,
                                         subtotal,
                                         iva,
                                         adicional,
                                         f.prefijo,
                                         anular ? QStringLiteral("0") : texto(porciva),
                                         anular ? 0.0 : la.base.aDouble(),
                                         anular ? 0.0 : la.iva.aDouble(),
                                         anular ? 0.0 : T,
                                         anular ? 0 : N,
                                         anular ? 0.0 : S,
                                         anular ? 0.0 : lt.base.aDouble(),
                                         anular ? 0.0 : lt.iva.aDouble(),
                                         anular ? 0.0 : ls.base.aDouble(),
                                         anular ? 0.0 : ls.iva.aDouble(),
                                         monto(liq.VlrPagado),
                                         monto(liq.VlrCambio)};
            f.hmovid = t.primera(QStringLiteral(
                                     "INSERT INTO HISTOMOV (VEHID, FECHAINI, HORAINI, FECHAFIN, "
                                     "HORAFIN, VALOR, DESCU, TOTAL, VERIFI, VENTASID, CAJEROID, "
                                     "CAJEROSID, CONS, SUBTOTAL, IVA, TOTADICIONAL, CODPREFIJO, "
                                     "PORCIVA, SUBTOTALADI, IVAADI, VRTARIFA, HORAS, RECARGO, "
                                     "SUBTOTALART, IVAART, SUBTOTALREC, IVAREC, EFECTIVO, CAMBIO) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING HMOVID"),
                                 valores)
                           ->entero(QStringLiteral("HMOVID"));
            const Dinero netoLineas =
                anular ? Dinero()
                       : (lt.base + lt.iva) * N + la.base + la.iva + ls.base + ls.iva - descontado;
            f.conValor = netoLineas > Dinero();

            // The open stay goes by its ticket code and its vehicle: two entries in the same
            // second on two terminals must not remove each other's stay.
            // A stay that is gone was invoiced by another terminal meanwhile: nothing of this
            // exit may stay written.
            if (t.ejecutar(QStringLiteral("DELETE FROM MOVIMIENTO WHERE VERIFI = ? AND VEHID = ?"),
                           {e.Verifi, e.VehId}) == 0) {
                throw SalidaRechazada(
                    QStringLiteral("El Vehículo no se encuentra en el Estacionadero"));
            }
            f.fila =
                *t.primera(QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"), {f.hmovid});
            t.confirmar();
            return f;
        },
        limiteEspera(c));
}

} // namespace est
