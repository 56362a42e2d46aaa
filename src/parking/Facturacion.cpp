#include "Facturacion.h"

#include "Contadores.h"
#include "DesgloseIva.h"
#include "Lib.h"
#include "Reloj.h"
#include "TGlobalPar.h"
#include "Varios.h"

#include "db/Reintento.h"

#include <algorithm>

namespace est {

namespace {

QString texto(double v) {
    return QString::number(v, 'g', 15);
}

// Whether `numero` has the form of the counter value `muestra`: the same head (the text before
// its first digit), then digits only, and the same width. Numbers of one form order as text as
// they do as numbers.
bool mismaForma(const QString& numero, const QString& muestra) {
    qsizetype cabeza = 0;
    while (cabeza < muestra.size() && !muestra.at(cabeza).isDigit()) {
        ++cabeza;
    }
    if (numero.size() != muestra.size() || !numero.startsWith(muestra.left(cabeza))) {
        return false;
    }
    for (qsizetype i = cabeza; i < numero.size(); ++i) {
        if (numero.at(i) < QLatin1Char('0') || numero.at(i) > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

} // namespace

QString Facturacion::numeroCompra(const QDate& dia) {
    return QStringLiteral("ES") + dia.toString(QStringLiteral("yyyyMMdd"));
}

ResultadoPlaca Facturacion::BuscarPlaca(const QString& placa) {
    ResultadoPlaca r;
    auto& c = global_.conexion();
    const auto v = c.primera(
        QStringLiteral("SELECT V.VEHID, T.NOMBRE, V.PLACA, M.DESCRIP AS MARC, V.LINEA, "
                       "TV.DESCRIP AS TIPO, TV.CODTIPO, TV.TIPOFACT FROM VEHICULO V "
                       "LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                       "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID "
                       "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID WHERE V.PLACA = ?"),
        {placa});
    if (!v) {
        return r;
    }
    r.vehiculo =
        VehiculoPlaca{v->entero(QStringLiteral("VEHID")),  v->texto(QStringLiteral("NOMBRE")),
                      v->texto(QStringLiteral("PLACA")),   v->texto(QStringLiteral("MARC")),
                      v->texto(QStringLiteral("LINEA")),   v->texto(QStringLiteral("TIPO")),
                      v->texto(QStringLiteral("CODTIPO")), v->texto(QStringLiteral("TIPOFACT"))};
    const auto m =
        c.primera(QStringLiteral("SELECT FIRST 1 MOVID, FECHAINI, HORAINI, VERIFI, FACSERADI, "
                                 "CAJEROID FROM MOVIMIENTO WHERE VEHID = ? ORDER BY MOVID"),
                  {r.vehiculo->vehid});
    if (m && !m->texto(QStringLiteral("FACSERADI")).isEmpty()) {
        r.estadia = EstadiaAbierta{
            m->entero(QStringLiteral("MOVID")),    m->fecha(QStringLiteral("FECHAINI")).date(),
            m->texto(QStringLiteral("HORAINI")),   m->texto(QStringLiteral("VERIFI")),
            m->texto(QStringLiteral("FACSERADI")), m->valor(QStringLiteral("CAJEROID"))};
    }
    return r;
}

QString Facturacion::RegistrarEntrada(qlonglong vehid, bool servicioAdicional,
                                      QDateTime* fechaHora) {
    const QDateTime ahora = global_.reloj().ahora();
    const QString verifi =
        global_.CodigoVerificacion(ahora.date(), ahora.time().toString(QStringLiteral("HH:mm:ss")));
    bool esNumero = false;
    const qlonglong cajero = global_.sesion().CajeroActual.toLongLong(&esNumero);
    global_.conexion().ejecutar(
        QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, FACSERADI, "
                       "CAJEROID) VALUES (?, ?, ?, ?, ?, ?)"),
        {vehid, ahora.date(), ahora.time().toString(QStringLiteral("HH:mm")), verifi,
         servicioAdicional ? QStringLiteral("S") : QStringLiteral("N"),
         esNumero ? QVariant(cajero) : QVariant()});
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
        paraTarifa->Edfechai = lib::FechaCorta(e.FechaEntrada);
        paraTarifa->Edhorai = e.HoraEntrada;
        paraTarifa->Edfechaf = lib::FechaCorta(e.FechaSalida);
        paraTarifa->Edhoraf = e.HoraSalida;
        paraTarifa->entradaGuardada =
            QDateTime(e.FechaEntrada, QTime::fromString(e.HoraEntrada, QStringLiteral("HH:mm")));
        paraTarifa->facseradi = estadia.facseradi == QLatin1String("S");
        paraTarifa->codtipo = vehiculo.codtipo;
        paraTarifa->tipofact = vehiculo.tipofact;
    }
    return e;
}

FacturaRegistrada Facturacion::Facturar(const DatosFactura& d) {
    auto& c = global_.conexion();
    auto& sesion = global_.sesion();
    const QDate dia = lib::LeerFechaCorta(sesion.DiaOperativo);
    const auto& liq = d.liquidacion;
    const bool anular = d.anular;
    // Amounts of this invoice; an annulled one stores every amount as 0.
    const double total = anular ? 0 : liq.VlrTotal;
    const double descuento = anular ? 0 : liq.VlrDescuento;
    const double neto = anular ? 0 : liq.VlrTotal - liq.VlrDescuento;
    const double subtotal = anular ? 0 : liq.VlrSubtotal;
    const double iva = anular ? 0 : liq.VlrIva;
    const double adicional = anular ? 0 : liq.VlrServAdic;
    const double tarifaValor = anular ? 0 : liq.VlrTarifa;

    // The lines of a lot not responsible for VAT carry none (its total has none).
    const QString porcivaTexto = global_.LeerVarios(QStringLiteral("GPorciva"));
    const bool responsable =
        global_.LeerVarios(QStringLiteral("GTiporegimen")) == QLatin1String("1");
    const double porciva = porcivaTexto.isEmpty() || !responsable ? 0 : porcivaTexto.toDouble();
    const bool incluyeIva =
        global_.LeerVarios(QStringLiteral("GPrecInclIVA")) == QLatin1String("S");
    const double T = lib::LeerNumero(d.captions.lbltarifavalor);
    const int N = d.captions.lblhoravalor.toInt();
    const double S = lib::LeerNumero(d.captions.lblrecargovalor);
    const LineaFactura lt = desglosarLinea(T, porciva, incluyeIva);
    const LineaFactura la = desglosarLinea(liq.VlrServAdic, porciva, incluyeIva);
    const LineaFactura ls = desglosarLinea(S, porciva, incluyeIva);

    return db::reintentarEnConflicto(
        [&] {
            auto t = c.iniciar();
            FacturaRegistrada f;

            // The day's sales row. Updating it takes its lock, so the exits of one day run one
            // after another across terminals; the unique index on FECHAVEN makes the second of
            // two terminals creating the row at once retry and update instead.
            const auto venta =
                t.primera(QStringLiteral("SELECT VENTASID FROM VENTAS WHERE FECHAVEN = ?"), {dia});
            qlonglong ventasId = 0;
            if (venta) {
                ventasId = venta->entero(QStringLiteral("VENTASID"));
                t.ejecutar(
                    QStringLiteral(
                        "UPDATE VENTAS SET VALORAC = COALESCE(VALORAC, 0) + ?, "
                        "DESAC = COALESCE(DESAC, 0) + ?, VALORSUBAC = COALESCE(VALORSUBAC, 0) + ?, "
                        "VALORIVAAC = COALESCE(VALORIVAAC, 0) + ?, "
                        "VALORADICIOAC = COALESCE(VALORADICIOAC, 0) + ? WHERE VENTASID = ?"),
                    {total, descuento, subtotal, iva, adicional, ventasId});
            } else {
                ventasId =
                    t.primera(
                         QStringLiteral("INSERT INTO VENTAS (NROCOMPRA, FECHAVEN, VALORAC, DESAC, "
                                        "CERRADO, VALORSUBAC, VALORIVAAC, VALORADICIOAC) VALUES "
                                        "(?, ?, ?, ?, 'N', ?, ?, ?) RETURNING VENTASID"),
                         {numeroCompra(dia), dia, total, descuento, subtotal, iva, adicional})
                        ->entero(QStringLiteral("VENTASID"));
            }

            // The invoice number: the prefix's counter, or the "00" series for a total of 0.
            if (liq.VlrTotal > 0) {
                f.prefijo = global_.LeerVarios(QStringLiteral("GPefijoFactVen")).trimmed();
                f.numero = Contadores::siguiente(t, Contadores::claveFactura(f.prefijo));
            } else {
                f.prefijo = QStringLiteral("00");
                const auto max =
                    t.primera(QStringLiteral("SELECT MAX(CAST(CONS AS INTEGER)) AS CONS FROM "
                                             "HISTOMOV WHERE CODPREFIJO = '00'"));
                f.numero = QString::number((max ? max->entero(QStringLiteral("CONS")) : 0) + 1);
            }

            sesion.AuditoriaActiva = true;
            global_.auditoria().Auditar(t, QString(),
                                        anular
                                            ? QStringLiteral("Anular Factura Nro. ") + f.numero +
                                                  QStringLiteral(" Valor $0")
                                            : QStringLiteral("Registrar Factura Nro. ") + f.numero +
                                                  QStringLiteral(" Valor $") + texto(neto));

            // A number another terminal already used (a counter moved by hand, a restored
            // database): the counter is moved past the highest number of the prefix.
            if (f.prefijo != QLatin1String("00") &&
                t.primera(
                    QStringLiteral("SELECT 1 FROM HISTOMOV WHERE CODPREFIJO = ? AND CONS = ?"),
                    {f.prefijo, f.numero})) {
                // The highest number of the counter's own form (head and width, "A00001"): the
                // numbers of one form order as text as they do as numbers, and the counter keeps
                // its head and width. Numbers of another form never move it.
                QString mayor = f.numero;
                t.recorrer(QStringLiteral("SELECT CONS FROM HISTOMOV WHERE CODPREFIJO = ? AND "
                                          "CHAR_LENGTH(CONS) = ? ORDER BY CONS DESC"),
                           {f.prefijo, static_cast<int>(f.numero.size())},
                           [&](const db::Fila& fila) {
                               const QString cons = fila.texto(0);
                               if (!mismaForma(cons, f.numero)) {
                                   return true;
                               }
                               mayor = std::max(mayor, cons);
                               return false;
                           });
                Varios::grabar(t, Contadores::claveFactura(f.prefijo), mayor);
                f.numero = Contadores::siguiente(t, Contadores::claveFactura(f.prefijo));
            }

            const auto& e = d.estadia;
            bool cajeroEsNumero = false;
            const qlonglong cajeroSalida = sesion.CajeroActual.toLongLong(&cajeroEsNumero);
            const db::Parametros valores{e.VehId,
                                         dia,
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
                                         anular ? 0.0 : la.base,
                                         anular ? 0.0 : la.iva,
                                         anular ? 0.0 : T,
                                         anular ? 0 : N,
                                         anular ? 0.0 : S,
                                         anular ? 0.0 : lt.base,
                                         anular ? 0.0 : lt.iva,
                                         anular ? 0.0 : ls.base,
                                         anular ? 0.0 : ls.iva};
            f.hmovid =
                t.primera(
                     QStringLiteral("INSERT INTO HISTOMOV (VEHID, FECHAINI, HORAINI, FECHAFIN, "
                                    "HORAFIN, VALOR, DESCU, TOTAL, VERIFI, VENTASID, CAJEROID, "
                                    "CAJEROSID, CONS, SUBTOTAL, IVA, TOTADICIONAL, CODPREFIJO, "
                                    "PORCIVA, SUBTOTALADI, IVAADI, VRTARIFA, HORAS, RECARGO, "
                                    "SUBTOTALART, IVAART, SUBTOTALREC, IVAREC) VALUES (?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?) RETURNING HMOVID"),
                     valores)
                    ->entero(QStringLiteral("HMOVID"));
            const double netoLineas =
                anular ? 0
                       : lt.base * N + la.base + ls.base + lt.iva * N + la.iva + ls.iva - descuento;
            f.conValor = netoLineas > 0;

            // The open stay goes by its ticket code and its vehicle: two entries in the same
            // second on two terminals must not remove each other's stay.
            t.ejecutar(QStringLiteral("DELETE FROM MOVIMIENTO WHERE VERIFI = ? AND VEHID = ?"),
                       {e.Verifi, e.VehId});
            f.fila =
                *t.primera(QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"), {f.hmovid});
            t.confirmar();
            return f;
        },
        true);
}

} // namespace est
