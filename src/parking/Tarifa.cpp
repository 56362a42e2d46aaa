#include "Tarifa.h"

#include "Avisos.h"
#include "DesgloseIva.h"
#include "Lib.h"
#include "SqlGenerico.h"
#include "Varios.h"

#include <cmath>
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

} // namespace

QString Tarifa::MostrarTiempoTotal(double minutos) {
    const double hh = std::trunc(minutos / 60);
    const double mm = lib::Redondear(QStringLiteral("0"), minutos - hh * 60);
    auto parte = [](double v) { return (v <= 9 ? QStringLiteral("0") : QString()) + corto(v); };
    return parte(hh) + QLatin1Char(':') + parte(mm);
}

ResultadoTarifa Tarifa::CalcularTarifa(const DatosEstadia& e) {
    ResultadoTarifa r;
    auto& c = r.captions;
    auto& liq = r.liquidacion;
    try {
        // 1. Manual dates.
        const bool manual = varios_.LeerVarios(QStringLiteral("GModFecyhor")) == QLatin1String("S");
        if (manual) {
            const std::pair<const QString*, const char*> campos[] = {{&e.Edfechai, "Edfechai"},
                                                                     {&e.Edhorai, "Edhorai"},
                                                                     {&e.Edfechaf, "Edfechaf"},
                                                                     {&e.Edhoraf, "Edhoraf"}};
            for (const auto& [texto, nombre] : campos) {
                const bool esFecha = QLatin1String(nombre).startsWith(QLatin1String("Edfecha"));
                const QString vacio = esFecha ? QStringLiteral("/  /") : QStringLiteral(":");
                if (texto->trimmed() == vacio || texto->trimmed().isEmpty()) {
                    avisos_.error(esFecha
                                      ? QStringLiteral("Debe digitar un Formato de Fecha Valido")
                                      : QStringLiteral("Debe digitar un Formato de Hora Valido"));
                    r.campoFoco = QLatin1String(nombre);
                    return r;
                }
            }
            const QDateTime entrada = momento(e.Edfechai, e.Edhorai);
            const QDateTime salida = momento(e.Edfechaf, e.Edhoraf);
            if (entrada > salida) {
                avisos_.error(QStringLiteral("La fecha y hora de salida deben ser mayor a la fecha "
                                             "y hora de entrada"));
                r.salidaEditable = true;
                r.campoFoco = entrada.date() > salida.date() ? QStringLiteral("Edfechaf")
                                                             : QStringLiteral("Edhoraf");
                return r;
            }
        }

        // 2-3. Duration, from whole seconds so that 2 h 10 min is exactly 10 minutes past 2 h.
        const QDateTime salida = momento(e.Edfechaf, e.Edhoraf);
        const QDateTime entrada = manual ? momento(e.Edfechai, e.Edhorai) : e.entradaGuardada;
        const qint64 segundos = std::llabs(entrada.secsTo(salida));
        const double M = segundos / 60.0;
        const qint64 horasEnteras = segundos / 3600;
        const qint64 sobrante = segundos % 3600; // seconds past the whole hours
        c.EdTotHoras = MostrarTiempoTotal(M);

        // 4. Minimum time and minimum fraction, written back when empty.
        const double tiempoMin =
            decimal(varios_.leerOEscribir(QStringLiteral("GTiempoMin"), QStringLiteral("1")));
        const int fracMin =
            entero(varios_.leerOEscribir(QStringLiteral("GFracMin"), QStringLiteral("10")));

        // 5. Additional service.
        double A = 0;
        if (e.facseradi) {
            const QString valor = varios_.LeerVarios(QStringLiteral("GVlrServAdc"));
            if (!valor.isEmpty()) {
                A = entero(valor);
            } else {
                avisos_.advertencia(QStringLiteral(
                    "El servicio adicional no esta configurado, se facturara sin este"));
            }
        }

        auto rate = [&](const char* columna) {
            return BuscarValor(conexion_, e.codtipo, QStringLiteral("TIPOVEHI"),
                               QLatin1String(columna), QStringLiteral("CODTIPO"));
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
            c.lblhoras = lib::FormatearNumero(static_cast<double>(H), kHoras);
            c.LbTime = QStringLiteral("H");
            c.lblvalorunit = c.lbltarifavalor = tarifa(R);
            c.lblhoravalor = QString::number(H);
            c.lblrecargovalor = monto(0);
        } else if (varios_.LeerVarios(QStringLiteral("GFactFrac")) != QLatin1String("S")) {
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
                c.LbTime = QStringLiteral("Q");
                c.lblhoras = c.lblhoravalor = corto(static_cast<double>(Q));
            } else {
                R = decimal(rate("TARIFA"));
                liq.VlrSubtotal = Q / 4.0 * R;
                c.LbTime = QStringLiteral("H");
                c.lblhoras = c.lblhoravalor = corto(Q / 4.0);
            }
            liq.VlrTarifa = R;
            c.lblvalorunit = c.lbltarifavalor = tarifa(R);
            c.lblrecargovalor = monto(0);
        } else {
            const double H = M < tiempoMin ? 0 : segundos / 3600.0;
            c.lblhoras = lib::FormatearNumero(H, kHoras);
            const double L =
                M < tiempoMin ? 0 : lib::Redondear(QStringLiteral("0"), sobrante / 60.0);
            const qint64 enteras = M < tiempoMin ? 0 : horasEnteras;
            const double tarifaHora = decimal(rate("TARIFA"));
            liq.VlrSubtotal = enteras * tarifaHora;
            c.lbltarifavalor = tarifa(tarifaHora);
            double F = 0;
            if (L >= tiempoMin) {
                const char* columna = L <= 15   ? "TARIFCUARTA"
                                      : L <= 30 ? "TARIF2CUARTO"
                                      : L <= 45 ? "TARIF3CUARTO"
                                                : "TARIFA";
                F = decimal(rate(columna));
            }
            c.lblrecargovalor = monto(F);
            liq.VlrSubtotal += F;
            liq.VlrTarifa = F;
            c.LbTime = QStringLiteral("P");
            c.lblhoravalor = QString::number(enteras);
        }

        // 10. VAT by the tax regime.
        const bool responsable =
            varios_.LeerVarios(QStringLiteral("GTiporegimen")) == QLatin1String("1");
        const bool incluyeIva =
            varios_.LeerVarios(QStringLiteral("GPrecInclIVA")) == QLatin1String("S");
        double p = 0;
        if (!responsable) {
            liq.VlrIva = 0;
        } else if (!incluyeIva) {
            p = decimal(varios_.LeerVarios(QStringLiteral("GPorciva")));
            liq.VlrIva = liq.VlrSubtotal * p / 100;
        } else {
            p = decimal(varios_.LeerVarios(QStringLiteral("GPorciva")));
            const double base = liq.VlrSubtotal / (p / 100 + 1);
            liq.VlrIva = liq.VlrSubtotal - base;
            liq.VlrSubtotal = lib::Redondear(QStringLiteral("2"), base);
        }
        c.lblsubtotal = monto(liq.VlrSubtotal);
        c.lbliva = monto(p);
        c.lbltotaliva = monto(lib::Redondear(QStringLiteral("2"), liq.VlrIva));
        c.lblseradi = monto(lib::RedondearPar(A));
        liq.VlrServAdic = A;
        liq.VlrTotal = lib::RedondearPar(liq.VlrSubtotal + liq.VlrIva + A);
        c.Lblvalortotal = monto(liq.VlrTotal);
        c.lblvalorunit = c.lbltarifavalor;

        // 11. Line breakdown: the figures the invoice stores per line. A lot not responsible
        // for VAT charges none, so its lines carry none either: they add up to the total.
        const QString porciva = varios_.LeerVarios(QStringLiteral("GPorciva"));
        const double pl = porciva.isEmpty() || !responsable ? 0 : decimal(porciva);
        const LineaFactura t = desglosarLinea(lib::LeerNumero(c.lbltarifavalor), pl, incluyeIva);
        const LineaFactura a = desglosarLinea(A, pl, incluyeIva);
        const LineaFactura s = desglosarLinea(lib::LeerNumero(c.lblrecargovalor), pl, incluyeIva);
        const int N = entero(c.lblhoravalor);
        c.lblsubtotal = monto(t.base * N + a.base + s.base);
        c.lbltotaliva = monto(t.iva * N + a.iva + s.iva);
        r.calculada = true;
    } catch (const ErrorConversion& error) {
        avisos_.error(QString::fromStdString(error.what()));
        r.calculada = false;
    }
    return r;
}

} // namespace est
