#include "parking/Tarifa.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Avisos.h"
#include "core/comun/Dinero.h"
#include "core/comun/Lib.h"
#include "core/comun/Validacion.h"
#include "core/db/Conexion.h"
#include "parking/DesgloseIva.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace est {

namespace {

const QString kMonto = QStringLiteral("###,###,##0.00");
const QString kTarifa = QStringLiteral("##,###,##0.00");
const QString kHoras = QStringLiteral("#####0.#0");

// A value that cannot be read as a number or a date ends the calculation with this error.
class ErrorConversion : public std::runtime_error {
public:
    explicit ErrorConversion(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

double decimal(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok) {
        throw ErrorConversion(QStringLiteral("'%1' no es un valor numérico válido").arg(texto));
    }
    return v;
}

int entero(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) {
        throw ErrorConversion(QStringLiteral("'%1' no es un valor entero válido").arg(texto));
    }
    return v;
}

QDateTime momento(const QString& fecha, const QString& hora) {
    const QDate d = lib::LeerFechaCorta(fecha);
    const QTime t = QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm"));
    if (!d.isValid() || !t.isValid()) {
        throw ErrorConversion(
            QStringLiteral("'%1 %2' no es una fecha y hora válida").arg(fecha, hora));
    }
    return QDateTime(d, t);
}

QString corto(double v) {
    return QString::number(v, 'g', 15);
}
QString monto(double v) {
    return lib::FormatearNumero(v, kMonto);
}
QString tarifa(double v) {
    return lib::FormatearNumero(v, kTarifa);
}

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
    double dias = 0; // the periods charged at the full-day rate, in pesos
};

CobroMinutos cobrarMinutos(qint64 minutos, double tarifaMinuto, double tarifaDia) {
    constexpr qint64 kMinutosDia = 24 * 60;
    const auto topado = [&](qint64 m) { return tarifaDia > 0 && m * tarifaMinuto > tarifaDia; };
    const qint64 dias = minutos / kMinutosDia;
    const qint64 resto = minutos % kMinutosDia;
    CobroMinutos cobro;
    if (topado(kMinutosDia)) {
        cobro.dias = static_cast<double>(dias) * tarifaDia;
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

} // namespace

QString Tarifa::MostrarTiempoTotal(double minutos) {
    const double hh = std::trunc(minutos / 60);
    const double mm = lib::Redondear(0, minutos - hh * 60);
    auto parte = [](double v) { return (v <= 9 ? QStringLiteral("0") : QString()) + corto(v); };
    return parte(hh) + QLatin1Char(':') + parte(mm);
}

ResultadoTarifa Tarifa::CalcularTarifa(const DatosEstadia& e) {
    ResultadoTarifa r;
    auto& c = r.textos;
    auto& liq = r.liquidacion;
    auto& cifras = r.cifras;
    const auto operacion = ajustes_.operacion(); // the settings of this price, read once
    try {
        // 1. Manual dates.
        const bool manual = ajustes_.LeerVarios(Ajuste::ModificaFechaHora) == QLatin1String("S");
        if (manual) {
            struct Campo {
                const QString* texto;
                CampoEstadia campo;
                bool esFecha;
            };
            const Campo campos[] = {{&e.fechaEntrada, CampoEstadia::FechaEntrada, true},
                                    {&e.horaEntrada, CampoEstadia::HoraEntrada, false},
                                    {&e.fechaSalida, CampoEstadia::FechaSalida, true},
                                    {&e.horaSalida, CampoEstadia::HoraSalida, false}};
            for (const auto& [texto, campo, esFecha] : campos) {
                const QString vacio = esFecha ? QStringLiteral("/  /") : QStringLiteral(":");
                if (texto->trimmed() == vacio || texto->trimmed().isEmpty()) {
                    avisos_.error(esFecha
                                      ? QStringLiteral("Debe digitar un Formato de Fecha Valido")
                                      : QStringLiteral("Debe digitar un Formato de Hora Valido"));
                    r.campoFoco = campo;
                    return r;
                }
            }
            const QDateTime entrada = momento(e.fechaEntrada, e.horaEntrada);
            const QDateTime salida = momento(e.fechaSalida, e.horaSalida);
            if (entrada > salida) {
                avisos_.error(QStringLiteral("La fecha y hora de salida deben ser mayor a la fecha "
                                             "y hora de entrada"));
                r.salidaEditable = true;
                r.campoFoco = entrada.date() > salida.date() ? CampoEstadia::FechaSalida
                                                             : CampoEstadia::HoraSalida;
                return r;
            }
        }

        // 2-3. Duration, from whole seconds so that 2 h 10 min is exactly 10 minutes past 2 h.
        const QDateTime salida = momento(e.fechaSalida, e.horaSalida);
        const QDateTime entrada =
            manual ? momento(e.fechaEntrada, e.horaEntrada) : e.entradaGuardada;
        // An exit before the entry or a stay beyond the maximum is a wrong clock or date, not a
        // price: refused, unless an administrator authorised this long stay.
        if (const auto motivo = validacion::estadia(
                entrada, salida,
                e.estadiaLargaAutorizada ? 0 : ajustes_.get(Ajuste::MaximoDiasEstadia, &avisos_))) {
            avisos_.error(*motivo);
            r.campoFoco = CampoEstadia::FechaSalida;
            return r;
        }
        const qint64 segundos = std::llabs(entrada.secsTo(salida));
        const double M = segundos / 60.0;
        const qint64 horasEnteras = segundos / 3600;
        const qint64 sobrante = segundos % 3600; // seconds past the whole hours
        c.tiempoTotal = MostrarTiempoTotal(M);

        // 4. Minimum time and minimum fraction, written back when empty.
        const double tiempoMin = ajustes_.get(Ajuste::TiempoMinimo, &avisos_);
        const int fracMin = ajustes_.get(Ajuste::FraccionMinima, &avisos_);

        // 5. Additional service.
        double A = 0;
        if (e.facseradi) {
            const QString valor = ajustes_.LeerVarios(Ajuste::ValorServicioAdicional);
            if (!valor.isEmpty()) {
                A = entero(valor);
            } else {
                avisos_.advertencia(QStringLiteral(
                    "El servicio adicional no esta configurado, se facturara sin este"));
            }
        }

        // Every rate of the type in one read, the first time one is needed; a type that does
        // not exist has empty rates.
        std::optional<std::optional<db::Fila>> tarifas;
        auto rate = [&](const char* columna) {
            if (e.codtipo.trimmed().isEmpty()) {
                return QString();
            }
            if (!tarifas) {
                tarifas = conexion_.primera(
                    QStringLiteral("SELECT TARIFA, TARIFCUARTA, TARIF2CUARTO, TARIF3CUARTO, "
                                   "TARIFMINUTO, TARIFDIA FROM TIPOVEHI WHERE CODTIPO = ?"),
                    {e.codtipo});
            }
            return *tarifas ? (*tarifas)->texto(QLatin1String(columna)) : QString();
        };

        // 6-9. Billing mode.
        if (e.tipofact.toUpper() == QLatin1String("HORAS")) {
            qint64 H = 0;
            if (M >= tiempoMin) {
                H = horasEnteras + (sobrante / 60.0 > fracMin ? 1 : 0);
            }
            const double R = decimal(rate("TARIFA"));
            liq.VlrSubtotal = H * R;
            liq.VlrTarifa = R;
            c.tiempoContado = lib::FormatearNumero(static_cast<double>(H), kHoras);
            c.unidad = QStringLiteral("H");
            cifras.tarifa = R;
            cifras.unidades = H;
        } else if (e.tipofact.trimmed().toUpper() == QLatin1String("MINUTOS")) {
            // Whole minutes: the seconds of an unfinished minute are dropped, never rounded up.
            const qint64 exactos = std::llabs(conSegundos(entrada, e.entradaSegundos)
                                                  .secsTo(conSegundos(salida, e.salidaSegundos)));
            const qint64 minutos = exactos / 60;
            c.tiempoTotal = MostrarTiempoTotal(static_cast<double>(minutos));
            const qint64 cobrados = exactos / 60.0 < tiempoMin ? 0 : minutos;
            const QString valorMinuto = rate("TARIFMINUTO");
            const double R = valorMinuto.trimmed().isEmpty() ? 0 : decimal(valorMinuto);
            if (R <= 0) {
                throw ErrorConversion(QStringLiteral("Debe configurar la tarifa por minuto en el "
                                                     "tipo de vehiculo ") +
                                      e.codtipo);
            }
            const QString valorDia = rate("TARIFDIA");
            const CobroMinutos cobro =
                cobrarMinutos(cobrados, R, valorDia.trimmed().isEmpty() ? 0 : decimal(valorDia));
            liq.VlrSubtotal = cobro.minutosTarifa * R + cobro.dias;
            liq.VlrTarifa = R;
            c.tiempoContado = QString::number(cobrados);
            c.unidad = QStringLiteral("M");
            cifras.minutos = cobrados;
            cifras.tarifa = R;
            cifras.unidades = cobro.minutosTarifa;
            // The full-day periods take the place of the surcharge line, as the priced
            // fraction does in the fraction mode: quantity x rate + surcharge is the charge.
            cifras.recargo = cobro.dias;
        } else if (!ajustes_.get(Ajuste::FacturaFraccion)) {
            qint64 cobrados = 0; // seconds that count towards quarters
            if (M >= tiempoMin) {
                cobrados = sobrante / 60.0 <= tiempoMin ? horasEnteras * 3600 : segundos;
            }
            // A started quarter is charged unless less than 0.05 of it (45 s) was started.
            qint64 Q = cobrados / 900;
            if (cobrados % 900 > 45) {
                ++Q;
            }
            double R = 0;
            if (Q % 4 != 0) {
                try {
                    R = decimal(rate("TARIFCUARTA"));
                } catch (const ErrorConversion&) {
                    R = 0;
                    avisos_.error(QStringLiteral("Debe configurar la tarifa para los cuartos en el "
                                                 "tipo de vehiculo ") +
                                  e.codtipo);
                }
                liq.VlrSubtotal = Q * R;
                c.unidad = QStringLiteral("Q");
                c.tiempoContado = corto(static_cast<double>(Q));
                cifras.unidades = Q;
            } else {
                R = decimal(rate("TARIFA"));
                liq.VlrSubtotal = Q / 4.0 * R;
                c.unidad = QStringLiteral("H");
                c.tiempoContado = corto(Q / 4.0);
                cifras.unidades = Q / 4; // whole hours: Q is a multiple of 4 here
            }
            liq.VlrTarifa = R;
            cifras.tarifa = R;
        } else {
            const double H = M < tiempoMin ? 0 : segundos / 3600.0;
            c.tiempoContado = lib::FormatearNumero(H, kHoras);
            const double L = M < tiempoMin ? 0 : lib::Redondear(0, sobrante / 60.0);
            const qint64 enteras = M < tiempoMin ? 0 : horasEnteras;
            const double tarifaHora = decimal(rate("TARIFA"));
            liq.VlrSubtotal = enteras * tarifaHora;
            cifras.tarifa = tarifaHora;
            double F = 0;
            if (L >= tiempoMin) {
                const char* columna = L <= 15   ? "TARIFCUARTA"
                                      : L <= 30 ? "TARIF2CUARTO"
                                      : L <= 45 ? "TARIF3CUARTO"
                                                : "TARIFA";
                F = decimal(rate(columna));
            }
            cifras.recargo = F;
            liq.VlrSubtotal += F;
            liq.VlrTarifa = F;
            c.unidad = QStringLiteral("P");
            cifras.unidades = enteras;
        }
        // The line figures as shown: rate and surcharge to the cent.
        cifras.tarifa = lib::RedondearCentavos(cifras.tarifa);
        cifras.recargo = lib::RedondearCentavos(cifras.recargo);
        c.tarifa = tarifa(cifras.tarifa);
        c.unidadesCobradas = QString::number(cifras.unidades);
        c.recargo = monto(cifras.recargo);

        // 10. VAT by the tax regime.
        const bool responsable = ajustes_.get(Ajuste::RegimenIva) == 1;
        const bool incluyeIva = ajustes_.get(Ajuste::PrecioIncluyeIva);
        // A lot responsible for VAT cannot price without its percentage.
        const auto porcentaje = [&] {
            const auto v = ajustes_.siHay(Ajuste::PorcentajeIva, &avisos_);
            return v ? *v : decimal(ajustes_.LeerVarios(Ajuste::PorcentajeIva));
        };
        double p = 0;
        if (!responsable) {
            liq.VlrIva = 0;
        } else if (!incluyeIva) {
            p = porcentaje();
            liq.VlrIva = liq.VlrSubtotal * p / 100;
        } else {
            p = porcentaje();
            const double base = liq.VlrSubtotal / (p / 100 + 1);
            liq.VlrIva = liq.VlrSubtotal - base;
            liq.VlrSubtotal = lib::Redondear(2, base);
        }
        c.iva = monto(p);
        liq.VlrServAdic = A;
        c.valorUnitario = c.tarifa;

        // 11. Line breakdown: the figures the invoice stores per line. A lot not responsible
        // for VAT charges none, so its lines carry none either: they add up to the total.
        cifras.porcentajeIva = responsable ? ajustes_.get(Ajuste::PorcentajeIva) : 0;
        cifras.lineaTarifa = desglosarLinea(cifras.tarifa, cifras.porcentajeIva, incluyeIva);
        cifras.lineaAdicional = desglosarLinea(A, cifras.porcentajeIva, incluyeIva);
        cifras.lineaRecargo = desglosarLinea(cifras.recargo, cifras.porcentajeIva, incluyeIva);
        const auto suma = [&](double LineaFactura::*campo) {
            const auto d = [](double v) { return Dinero::desdeDouble(v); };
            return d(cifras.lineaTarifa.*campo) * cifras.unidades +
                   d(cifras.lineaAdicional.*campo) + d(cifras.lineaRecargo.*campo);
        };
        const Dinero subtotal = suma(&LineaFactura::base);
        const Dinero iva = suma(&LineaFactura::iva);
        cifras.subtotal = subtotal.aDouble();
        cifras.iva = iva.aDouble();
        cifras.servicioAdicional = lib::RedondearPar(A);
        // The amount charged: the lines as stored (the additional service with its VAT),
        // rounded to whole pesos half to even. The window, the payment dialog, the receipt and
        // the invoice all show this one figure.
        liq.VlrTotal = (subtotal + iva).redondeadoAPesosPar().aDouble();
        c.total = monto(liq.VlrTotal);
        c.subtotal = monto(cifras.subtotal);
        c.totalIva = monto(cifras.iva);
        c.servicioAdicional = monto(cifras.servicioAdicional);
        r.calculada = true;
    } catch (const ErrorConversion& error) {
        avisos_.error(QString::fromStdString(error.what()));
        r.calculada = false;
    }
    return r;
}

} // namespace est
