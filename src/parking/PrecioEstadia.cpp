#include "parking/PrecioEstadia.h"

#include "core/comun/Iva.h"
#include "core/comun/Lib.h"

#include <cmath>

namespace est {

namespace {

// The moment of a field with the seconds of `exacto` when both name the same minute.
QDateTime conSegundos(const QDateTime& campo, const QDateTime& exacto) {
    if (exacto.isValid() && exacto.date() == campo.date() &&
        exacto.time().hour() == campo.time().hour() &&
        exacto.time().minute() == campo.time().minute()) {
        return exacto;
    }
    return campo;
}

// Billing by the minute: the minutes charged at the rate and the amount of the 24-hour periods
// charged at the full-day rate instead. Each complete 24 hours, and then the rest, costs at
// most `tarifaDia` (none when it is not above 0).
struct CobroMinutos {
    qint64 minutosTarifa = 0;
    Dinero dias; // the periods charged at the full-day rate
};

CobroMinutos cobrarMinutos(qint64 minutos, Dinero tarifaMinuto, Dinero tarifaDia) {
    constexpr qint64 kMinutosDia = 24 * 60;
    const auto topado = [&](qint64 m) {
        return tarifaDia > Dinero() && tarifaMinuto * m > tarifaDia;
    };
    const qint64 dias = minutos / kMinutosDia;
    const qint64 resto = minutos % kMinutosDia;
    CobroMinutos cobro;
    if (topado(kMinutosDia)) {
        cobro.dias = tarifaDia * dias;
    } else {
        cobro.minutosTarifa = dias * kMinutosDia;
    }
    if (topado(resto)) {
        cobro.dias += tarifaDia;
    } else {
        cobro.minutosTarifa += resto;
    }
    return cobro;
}

// The rate's value, or the stop of the price that needed it.
struct Faltante {
    TarifaFaltante cual;
};

Dinero requerida(const std::optional<Dinero>& tarifa, TarifaFaltante cual) {
    if (!tarifa) {
        throw Faltante{cual};
    }
    return *tarifa;
}

} // namespace

TipoFactura tipoFactura(const QString& tipofact) {
    if (tipofact.toUpper() == QLatin1String("HORAS")) {
        return TipoFactura::Horas;
    }
    if (tipofact.trimmed().toUpper() == QLatin1String("MINUTOS")) {
        return TipoFactura::Minutos;
    }
    return TipoFactura::Cuartos;
}

PrecioEstadia preciarEstadia(const Estadia& e, const TarifasTipo& t, const AjustesPrecio& a) {
    PrecioEstadia r;
    auto& liq = r.liquidacion;
    auto& cifras = r.cifras;
    Dinero bruto;          // the stay's price by the rates, before any VAT is split or added
    Dinero tarifaAplicada; // the rate the invoice row keeps (the fraction's, by fractions)
    // Duration from whole seconds, so that 2 h 10 min is exactly 10 minutes past 2 h.
    const qint64 segundos = std::llabs(e.entrada.secsTo(e.salida));
    const double M = segundos / 60.0;
    const qint64 horasEnteras = segundos / 3600;
    const qint64 sobrante = segundos % 3600; // seconds past the whole hours
    const double tiempoMin = a.tiempoMinimo;
    r.minutosEstadia = M;
    try {
        if (t.tipo == TipoFactura::Horas) {
            qint64 H = 0;
            if (M >= tiempoMin) {
                H = horasEnteras + (sobrante / 60.0 > a.fraccionMinima ? 1 : 0);
            }
            const Dinero R = requerida(t.hora, TarifaFaltante::Hora);
            bruto = R * H;
            tarifaAplicada = R;
            r.porHoras = true;
            r.unidad = UnidadCobro::Hora;
            r.tiempoContado = static_cast<double>(H);
            cifras.tarifa = R;
            cifras.unidades = H;
        } else if (t.tipo == TipoFactura::Minutos) {
            // Whole minutes: the seconds of an unfinished minute are dropped, never rounded up.
            const qint64 exactos = std::llabs(conSegundos(e.entrada, e.entradaSegundos)
                                                  .secsTo(conSegundos(e.salida, e.salidaSegundos)));
            const qint64 minutos = exactos / 60;
            r.minutosEstadia = static_cast<double>(minutos);
            const qint64 cobrados = exactos / 60.0 < tiempoMin ? 0 : minutos;
            const Dinero R = t.minuto.value_or(Dinero());
            if (R <= Dinero()) {
                throw Faltante{TarifaFaltante::Minuto};
            }
            const CobroMinutos cobro = cobrarMinutos(cobrados, R, t.dia.value_or(Dinero()));
            bruto = R * cobro.minutosTarifa + cobro.dias;
            tarifaAplicada = R;
            r.unidad = UnidadCobro::Minuto;
            r.tiempoContado = static_cast<double>(cobrados);
            cifras.minutos = cobrados;
            cifras.tarifa = R;
            cifras.unidades = cobro.minutosTarifa;
            // The full-day periods take the place of the surcharge line, as the priced
            // fraction does in the fraction mode: quantity x rate + surcharge is the charge.
            cifras.recargo = cobro.dias;
        } else if (!a.facturaFraccion) {
            qint64 cobrados = 0; // seconds that count towards quarters
            if (M >= tiempoMin) {
                cobrados = sobrante / 60.0 <= tiempoMin ? horasEnteras * 3600 : segundos;
            }
            // A started quarter is charged unless less than 0.05 of it (45 s) was started.
            qint64 Q = cobrados / 900;
            if (cobrados % 900 > 45) {
                ++Q;
            }
            Dinero R;
            if (Q % 4 != 0) {
                // Without a quarter rate the quarters are charged nothing; the caller warns.
                r.sinTarifaCuartos = !t.cuarto;
                R = t.cuarto.value_or(Dinero());
                bruto = R * Q;
                r.unidad = UnidadCobro::Cuarto;
                r.tiempoContado = static_cast<double>(Q);
                cifras.unidades = Q;
            } else {
                R = requerida(t.hora, TarifaFaltante::Hora);
                bruto = R * (Q / 4);
                r.unidad = UnidadCobro::Hora;
                r.tiempoContado = Q / 4.0;
                cifras.unidades = Q / 4; // whole hours: Q is a multiple of 4 here
            }
            tarifaAplicada = R;
            cifras.tarifa = R;
        } else {
            r.porHoras = true;
            r.tiempoContado = M < tiempoMin ? 0 : segundos / 3600.0;
            const double L = M < tiempoMin ? 0 : lib::Redondear(0, sobrante / 60.0);
            const qint64 enteras = M < tiempoMin ? 0 : horasEnteras;
            const Dinero tarifaHora = requerida(t.hora, TarifaFaltante::Hora);
            bruto = tarifaHora * enteras;
            cifras.tarifa = tarifaHora;
            Dinero F;
            if (L >= tiempoMin) {
                F = L <= 15   ? requerida(t.cuarto, TarifaFaltante::Cuarto)
                    : L <= 30 ? requerida(t.dosCuartos, TarifaFaltante::DosCuartos)
                    : L <= 45 ? requerida(t.tresCuartos, TarifaFaltante::TresCuartos)
                              : requerida(t.hora, TarifaFaltante::Hora);
            }
            cifras.recargo = F;
            bruto += F;
            tarifaAplicada = F;
            r.unidad = UnidadCobro::Fraccion;
            cifras.unidades = enteras;
        }
    } catch (const Faltante& f) {
        r.falta = f.cual;
        return r;
    }
    // VAT of the stay's price by the tax regime (none for a lot not responsible for VAT).
    const double p = a.responsableIva ? a.porcentajeIva : 0;
    const DesgloseIva estadia =
        desgloseDePrecio(bruto, PorcentajeIva::desde(p), a.precioIncluyeIva);
    liq.VlrSubtotal = estadia.base;
    liq.VlrIva = estadia.iva;
    liq.VlrTarifa = tarifaAplicada;
    const Dinero A = e.servicioAdicional ? a.servicioAdicional : Dinero();
    liq.VlrServAdic = A;

    // Line breakdown: the figures the invoice stores per line. A lot not responsible for VAT
    // charges none, so its lines carry none either: they add up to the total.
    cifras.porcentajeIva = p;
    cifras.lineaTarifa = desglosarLinea(cifras.tarifa, p, a.precioIncluyeIva);
    cifras.lineaAdicional = desglosarLinea(A, p, a.precioIncluyeIva);
    cifras.lineaRecargo = desglosarLinea(cifras.recargo, p, a.precioIncluyeIva);
    const auto suma = [&](Dinero LineaFactura::*campo) {
        return cifras.lineaTarifa.*campo * cifras.unidades + cifras.lineaAdicional.*campo +
               cifras.lineaRecargo.*campo;
    };
    cifras.subtotal = suma(&LineaFactura::base);
    cifras.iva = suma(&LineaFactura::iva);
    cifras.servicioAdicional = A.redondeadoAPesosPar();
    // The amount charged: the lines as stored (the additional service with its VAT), rounded to
    // whole pesos half to even. The window, the payment dialog, the receipt and the invoice all
    // show this one figure.
    r.total = (cifras.subtotal + cifras.iva).redondeadoAPesosPar();
    liq.VlrTotal = r.total;
    return r;
}

} // namespace est
