#include "cash/PagoMensualidad.h"

#include "cash/TextoCaja.h"
#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/comun/CodigoVerificacion.h"
#include "core/comun/Iva.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/Reintento.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "parking/EnvioElectronico.h"
#include "parking/ImpresionTexto.h"
#include "parking/SalidaRechazada.h"
#include "parking/VentaDelDia.h"

namespace est {

namespace {

// An amount as the audit text writes it: the plain number, no separators.
QString textoMonto(double v) {
    return QString::number(v, 'g', 15);
}

// Refusal of an invoice number that an instalment already carries.
class NumeroFacturaUsado : public std::runtime_error {
public:
    NumeroFacturaUsado() : std::runtime_error("numero de factura usado") {}
};

} // namespace

MontosMensualidad CalcularMontosMensualidad(Dinero valor, const QString& tipoRegimen,
                                            const QString& precioInclIva, double porcIva) {
    // The contract's value in whole pesos, rounded once from its cents (100,000.45 is
    // 100,000); the VAT module splits or adds the VAT to the cent.
    const Dinero precio = Dinero::pesos(dividirRedondeando(valor.enCentavos(), 100));
    const PorcentajeIva p =
        tipoRegimen == QLatin1String("1") ? PorcentajeIva::desde(porcIva) : PorcentajeIva();
    const DesgloseIva d = desgloseDePrecio(precio, p, precioInclIva == QLatin1String("S"));
    return {d.base, d.iva, d.bruto()};
}

QString PagoMensualidad::textoYaPagada(const CuotaPorCobrar& cuota) {
    return QStringLiteral("La mensualidad %1 del Contrato %2 ya fue pagada en otra terminal")
        .arg(cuota.consec)
        .arg(cuota.numcont);
}

QString PagoMensualidad::textoPagadaHoy(int consec, const QString& numcont, const QString& numfact,
                                        const QString& cajero) {
    return QStringLiteral("La mensualidad %1 del Contrato %2 ya fue pagada hoy (factura Nro. "
                          "%3, cajero %4): no hay otra mensualidad pendiente")
        .arg(consec)
        .arg(numcont, numfact, cajero);
}

std::optional<CuotaPorCobrar> PagoMensualidad::Preparar(const QString& cajeroTecleado,
                                                        const QString& placaTecleada,
                                                        const QString& contratoTecleado,
                                                        Campo* foco) {
    auto& c = global_.conexion();
    auto& avisos = global_.avisos();
    // The look-ups of the checks in one read-only transaction: each statement on its own would
    // start and commit a transaction of its own. It ends before any message waits for the
    // operator.
    auto lectura = c.iniciarLectura();
    const auto falla = [&](Campo campo, const QString& mensaje) {
        lectura.confirmar();
        avisos.advertencia(mensaje);
        if (foco) {
            *foco = campo;
        }
        return std::nullopt;
    };
    const QString codigo = cajeroTecleado.trimmed().toUpper();
    const QString placa = placaTecleada.trimmed().toUpper();
    const QString numcont = contratoTecleado.trimmed().toUpper();

    if (codigo.isEmpty()) {
        return falla(Campo::Cajero, QStringLiteral("Debe digitar un Código de Cajero"));
    }
    const auto cajero = lectura.primera(
        QStringLiteral("SELECT CAJEROID, CODIGO, NOMBRE FROM CAJERO WHERE CODIGO = ?"), {codigo});
    if (!cajero) {
        return falla(Campo::Cajero, QStringLiteral("Código de Cajero No existe"));
    }
    if (placa.isEmpty()) {
        return falla(Campo::Placa, QStringLiteral("Debe digitar una Placa de Vehículo"));
    }
    // A contract found by plate and number shows that both exist: their own checks run only to
    // name what is missing.
    const auto contratos =
        numcont.isEmpty()
            ? db::Filas{}
            : lectura.consultar(QStringLiteral("SELECT C.CONTRAID, C.FECHAINI, C.FECHAFIN "
                                               "FROM CONTRATO C JOIN VEHICULO V ON V.VEHID = "
                                               "C.VEHID WHERE V.PLACA = ? AND C.NUMCONT = ?"),
                                {placa, numcont});
    if (contratos.empty()) {
        if (!lectura.primera(QStringLiteral("SELECT 1 FROM VEHICULO WHERE PLACA = ?"), {placa})) {
            return falla(Campo::Placa, QStringLiteral("Placa de Vehículo No existe"));
        }
        if (numcont.isEmpty()) {
            return falla(Campo::Contrato, QStringLiteral("Debe digitar un Contrato al Vehículo"));
        }
        if (!lectura.primera(QStringLiteral("SELECT FIRST 1 1 FROM CONTRATO WHERE NUMCONT = ?"),
                             {numcont})) {
            return falla(Campo::Contrato, QStringLiteral("Contrato No existe"));
        }
        return falla(Campo::Placa, QStringLiteral("El contrato Nº: ") + numcont +
                                       QStringLiteral(" NO pertenece al Vehículo  "));
    }
    if (contratos.size() > 1) {
        return falla(Campo::Placa, QStringLiteral("El Vehículo tiene  ") +
                                       QString::number(contratos.size()) +
                                       QStringLiteral(" contratos "));
    }
    const db::Fila& contrato = contratos.front();
    const qlonglong contraid = contrato.entero(QStringLiteral("CONTRAID"));
    const auto primeraPendiente = [&] {
        return lectura.primera(
            QStringLiteral(
                "SELECT FIRST 1 D.CONDETID, D.CONTRAID, D.CONSEC, D.FECHAINI, D.FECHAFIN, "
                "C.VALOR, C.VEHID, C.NUMCONT, V.PLACA, T.CEDULA, T.NOMBRE, "
                "M.DESCRIP AS MARCA, TV.DESCRIP AS TIPO FROM CONDET D "
                "JOIN CONTRATO C ON C.CONTRAID = D.CONTRAID "
                "JOIN VEHICULO V ON V.VEHID = C.VEHID "
                "LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID "
                "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
                "WHERE D.CONTRAID = ? AND D.FECHAPAGO IS NULL ORDER BY D.CONDETID"),
            {contraid});
    };
    auto cuota = primeraPendiente();
    if (!cuota) {
        // A contract without any instalment gets them now (their own committed transaction,
        // which this read-committed read then sees). Asked again in any case: another terminal
        // may have generated them since the first look.
        if (!lectura.primera(QStringLiteral("SELECT FIRST 1 1 FROM CONDET WHERE CONTRAID = ?"),
                             {contraid})) {
            GenerarMensualidades(c, contraid, fechaDe(contrato.valor(QStringLiteral("FECHAINI"))),
                                 fechaDe(contrato.valor(QStringLiteral("FECHAFIN"))));
        }
        cuota = primeraPendiente();
    }
    // A closed day's totals are final: its sales row takes no more invoices.
    const QString dia = global_.sesion().DiaOperativo;
    if (!cuota) {
        // Paid on this operating day: most likely at another terminal a moment ago (two
        // cashiers serving the same customer, or a terminal that found the schedule just
        // generated and paid); the operator is told which invoice and cashier took it.
        const auto pagadaHoy = lectura.primera(
            QStringLiteral("SELECT FIRST 1 D.CONSEC, D.NUMFACT, CA.NOMBRE FROM CONDET D "
                           "LEFT JOIN CAJERO CA ON CA.CAJEROID = D.CAJEROID WHERE D.CONTRAID = "
                           "? AND D.FECHAPAGO = ? ORDER BY D.CONDETID DESC"),
            {contraid, lib::LeerFechaCorta(dia)});
        if (pagadaHoy) {
            return falla(Campo::Placa, textoPagadaHoy(static_cast<int>(pagadaHoy->entero(0)),
                                                      numcont, pagadaHoy->texto(1).trimmed(),
                                                      pagadaHoy->texto(2).trimmed()));
        }
        return falla(Campo::Placa, QStringLiteral("Vehículo No tiene Facturas Pendientes "));
    }
    const auto venta =
        lectura.primera(QStringLiteral("SELECT CERRADO FROM VENTAS WHERE FECHAVEN = ?"),
                        {lib::LeerFechaCorta(dia)});
    if (venta && venta->texto(0) == QLatin1String("S")) {
        return falla(Campo::Cancelar,
                     QStringLiteral("Debe cambiar el día operativo para seguir facturando, porque "
                                    "el día ") +
                         dia + QStringLiteral(" esta cerrado"));
    }
    lectura.confirmar();

    CuotaPorCobrar r;
    const auto t = [&](const char* col) { return cuota->texto(QLatin1String(col)); };
    r.condetid = cuota->entero(QStringLiteral("CONDETID"));
    r.contraid = cuota->entero(QStringLiteral("CONTRAID"));
    r.vehid = cuota->entero(QStringLiteral("VEHID"));
    r.consec = static_cast<int>(cuota->entero(QStringLiteral("CONSEC")));
    r.fechaini = fechaDe(cuota->valor(QStringLiteral("FECHAINI")));
    r.fechafin = fechaDe(cuota->valor(QStringLiteral("FECHAFIN")));
    r.cajeroid = cajero->entero(QStringLiteral("CAJEROID"));
    r.codigoCajero = codigo;
    r.codigoCajeroGuardado = cajero->texto(QStringLiteral("CODIGO"));
    r.nombreCajero = cajero->texto(QStringLiteral("NOMBRE"));
    r.placa = t("PLACA");
    r.numcont = t("NUMCONT");
    r.cedula = t("CEDULA");
    r.nombre = t("NOMBRE");
    r.marca = t("MARCA");
    r.tipo = t("TIPO");
    auto& ajustes = global_.ajustes();
    const auto operacion = ajustes.operacion();
    const QString p = ajustes.LeerVarios(Ajuste::PorcentajeIva).trimmed();
    r.porcIva = p.isEmpty() ? QStringLiteral("0") : p;
    const QString regimen = ajustes.LeerVarios(Ajuste::RegimenIva);
    r.montos = CalcularMontosMensualidad(
        Dinero::desdeDouble(cuota->numero(QStringLiteral("VALOR"))), regimen,
        ajustes.LeerVarios(Ajuste::PrecioIncluyeIva), ajustes.get(Ajuste::PorcentajeIva));
    // A lot not responsible for VAT declares none on the invoice (PORCIVA 0).
    r.tasaIva = regimen == QLatin1String("1") ? ajustes.get(Ajuste::PorcentajeIva) : 0.0;
    return r;
}

PagoRegistrado PagoMensualidad::Registrar(const CuotaPorCobrar& cuota,
                                          const CobroMensualidad& cobro) {
    auto& c = global_.conexion();
    auto& sesion = global_.sesion();
    const QDate dia = lib::LeerFechaCorta(sesion.DiaOperativo);
    const bool anulada = cobro.anulada;
    // An annulled payment stores every amount as 0.
    const MontosMensualidad m = anulada ? MontosMensualidad{} : cuota.montos;
    const Dinero descuento = anulada ? Dinero() : cobro.descuento;
    const QString prefijo = global_.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed();
    const QDateTime ahora = global_.reloj().ahora();
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm"));
    const QString verifi = componerCodigoVerificacion(
        cuota.fechaini, ahora.time().toString(QStringLiteral("HH:mm:ss")),
        cuota.codigoCajeroGuardado);

    return db::reintentarEnConflicto(
        [&] {
            auto t = c.iniciar();
            PagoRegistrado p;
            p.prefijo = prefijo;
            // The day's VALORAC takes the total before the discount, as daily invoices do:
            // VALORAC - DESAC is the day's net.
            const qlonglong ventasId = AcumularVentaDelDia(
                t, dia,
                {m.total.aDouble(), descuento.aDouble(), m.subtotal.aDouble(), m.iva.aDouble(), 0});
            p.numero = TomarNumeroFactura(t, prefijo);
            if (!anulada) {
                if (t.primera(QStringLiteral("SELECT FIRST 1 1 FROM CONDET WHERE NUMFACT = ?"),
                              {p.numero})) {
                    throw NumeroFacturaUsado();
                }
                // Only an unpaid instalment is marked: a second terminal paying the same one
                // waits for the first (the VENTAS row lock) and then finds it paid.
                const quint64 marcadas = t.ejecutar(
                    QStringLiteral("UPDATE CONDET SET FECHAPAGO = ?, CAJEROID = ?, VALOR = ?, "
                                   "IVA = ?, SUBTOTAL = ?, TOTAL = ?, DESCU = ?, NUMFACT = ? "
                                   "WHERE CONDETID = ? AND CONTRAID = ? AND FECHAPAGO IS NULL"),
                    {dia, cuota.cajeroid, (m.total - descuento).aDouble(), m.iva.aDouble(),
                     m.subtotal.aDouble(), m.total.aDouble(), descuento.aDouble(), p.numero,
                     cuota.condetid, cuota.contraid});
                if (marcadas == 0) {
                    throw MensualidadYaPagada();
                }
            }
            // CAJEROSID stays null: a monthly invoice belongs to its CAJEROID alone, and the
            // key on CAJEROSID admits no cashier 0.
            p.hmovid =
                t.primera(
                     QStringLiteral(
                         "INSERT INTO HISTOMOV (VEHID, FECHAINI, HORAINI, FECHAFIN, HORAFIN, "
                         "VALOR, DESCU, TOTAL, VERIFI, VENTASID, CAJEROID, CAJEROSID, CONS, "
                         "SUBTOTAL, IVA, TOTADICIONAL, TIPO, CODPREFIJO, PORCIVA, FECHAPAGO, "
                         "EFECTIVO, CAMBIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, "
                         "?, 0, 'S', ?, ?, ?, ?, ?) RETURNING HMOVID"),
                     {cuota.vehid, cuota.fechaini, hora, cuota.fechafin, hora, m.subtotal.aDouble(),
                      descuento.aDouble(), m.total.aDouble(), verifi, ventasId, cuota.cajeroid,
                      p.numero, m.subtotal.aDouble(), m.iva.aDouble(), prefijo,
                      anulada ? 0.0 : cuota.tasaIva, ahora.date(),
                      anulada ? 0.0 : cobro.recibido.aDouble(),
                      anulada ? 0.0 : cobro.cambio.aDouble()})
                    ->entero(QStringLiteral("HMOVID"));
            sesion.AuditoriaActiva = true;
            global_.auditoria().Auditar(t, QString(),
                                        anulada
                                            ? QStringLiteral("Anular Factura Nro. ") + p.numero +
                                                  QStringLiteral(" Valor $0")
                                            : QStringLiteral("Registrar Factura Nro. ") + p.numero +
                                                  QStringLiteral("Pago de Mensualidad Valor $") +
                                                  textoMonto(m.total.aDouble()));
            p.fila =
                *t.primera(QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"), {p.hmovid});
            t.confirmar();
            return p;
        },
        true);
}

std::optional<PagoRegistrado> PagoMensualidad::Pagar(const CuotaPorCobrar& cuota,
                                                     const CobroMensualidad& cobro,
                                                     DestinoPago& destino, Campo* foco) {
    auto& avisos = global_.avisos();
    // From here the payment reads its settings once (never while the payment dialog waited):
    // the prefix, the electronic-invoice switches, the receipt's header and footer, the port.
    const auto operacion = global_.ajustes().operacion();
    const auto detener = [&](Campo campo) {
        if (foco) {
            *foco = campo;
        }
        return std::nullopt;
    };
    PagoRegistrado pago;
    try {
        pago = Registrar(cuota, cobro);
    } catch (const MensualidadYaPagada&) {
        avisos.advertencia(textoYaPagada(cuota));
        return detener(Campo::Placa);
    } catch (const NumeroFacturaUsado&) {
        avisos.error(QStringLiteral("Número de Factura de Venta YA EXISTE !!!!! "));
        return detener(Campo::Cancelar);
    } catch (const SalidaRechazada& e) {
        avisos.error(e.texto());
        return detener(Campo::Cancelar);
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(avisos, e);
        return detener(Campo::Cancelar);
    }
    if (destino.recibo) {
        ComponerRecibo(*destino.recibo, cuota, cobro, pago.numero);
    }
    if (cobro.anulada) {
        return pago;
    }
    if (destino.fel && global_.ajustes().get(Ajuste::ManejaFel) &&
        global_.ajustes().get(Ajuste::EnviaFelAlFacturar)) {
        EnviarFacturaElectronica(global_, *destino.fel, pago.hmovid);
    }
    if (destino.imprimirGrafico && global_.sesion().TipoReporte == 0) {
        destino.imprimirGrafico(pago.hmovid);
    } else if (destino.recibo) {
        destino.recibo->EnviarImpresora();
    }
    return pago;
}

void PagoMensualidad::ComponerRecibo(ImpresionTexto& t, const CuotaPorCobrar& cuota,
                                     const CobroMensualidad& cobro, const QString& numero) {
    const bool anulada = cobro.anulada;
    const MontosMensualidad m = anulada ? MontosMensualidad{} : cuota.montos;
    const Dinero descuento = anulada ? Dinero() : cobro.descuento;
    const auto dinero = [&](const QString& etiqueta, Dinero monto) {
        t.linea(etiqueta + QLatin1Char(' ') + ColumnaDinero(monto.aDouble()));
    };
    t.EncabezadoTique();
    t.linea();
    t.linea(QStringLiteral("FACTURA DE VENTA No.") + numero);
    t.linea();
    t.linea(QStringLiteral("PAGO MENSUAL           "));
    t.linea(QStringLiteral("Fecha Inicio: ") + lib::FechaCorta(cuota.fechaini));
    t.linea(QStringLiteral("Fecha Final : ") + lib::FechaCorta(cuota.fechafin));
    t.linea();
    t.linea();
    t.linea(QStringLiteral("Cajero No   : ") + cuota.codigoCajero + QLatin1Char(' ') +
            cuota.nombreCajero);
    t.linea();
    t.linea(QStringLiteral("DATOS DEL VEHICULO "));
    t.linea();
    t.linea(QStringLiteral("Placa       : ") + cuota.placa);
    t.linea(QStringLiteral("Descripción : ") + cuota.tipo + QLatin1Char(' ') + cuota.marca);
    t.linea();
    t.linea(QStringLiteral("DATOS DEL PROPIETARIO "));
    t.linea();
    t.linea(QStringLiteral("Cédula      : ") + cuota.cedula);
    t.linea(QStringLiteral("Nombre      : ") + cuota.nombre);
    t.linea();
    dinero(QStringLiteral("Valor Mes   :"), m.subtotal);
    dinero(QStringLiteral("I.V.A. ") + cuota.porcIva + QStringLiteral("   :"), m.iva);
    dinero(QStringLiteral("Subtotal    :"), m.total);
    dinero(QStringLiteral("Descuento   :"), descuento);
    dinero(QStringLiteral("Vr. a Pagar  :"), m.total - descuento);
    t.linea();
    dinero(QStringLiteral("Vr. Recibido:"), anulada ? Dinero() : cobro.recibido);
    dinero(QStringLiteral("Cambio      :"), anulada ? Dinero() : cobro.cambio);
    t.linea();
    t.linea(QStringLiteral("FORMA DE PAGO: EFECTIVO"));
    t.linea();
    t.linea(QStringLiteral("Elaborado el ") + momentoElaborado(global_.reloj()));
    if (anulada) {
        t.linea(QStringLiteral(" ******* A N U L A D O ******* "));
    }
    t.PieTique(); // writes "Impreso.txt"
}

} // namespace est
