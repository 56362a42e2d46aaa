#include "parking/Tarifa.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Validacion.h"
#include "core/db/Conexion.h"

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
QString monto(Dinero v) {
    return monto(v.aDouble());
}
QString tarifa(Dinero v) {
    return lib::FormatearNumero(v.aDouble(), kTarifa);
}

// A rate column read as an amount, to the cent; empty when the column is empty or not a
// number.
std::optional<Dinero> leerTarifa(const std::optional<db::Fila>& fila, const char* columna) {
    if (!fila) {
        return std::nullopt;
    }
    bool ok = false;
    const double v = fila->texto(QLatin1String(columna)).trimmed().toDouble(&ok);
    return ok ? std::optional<Dinero>(Dinero::desdeDouble(v)) : std::nullopt;
}

const char* columnaDe(TarifaFaltante falta) {
    switch (falta) {
    case TarifaFaltante::Cuarto:
        return "TARIFCUARTA";
    case TarifaFaltante::DosCuartos:
        return "TARIF2CUARTO";
    case TarifaFaltante::TresCuartos:
        return "TARIF3CUARTO";
    case TarifaFaltante::Minuto:
        return "TARIFMINUTO";
    default:
        return "TARIFA";
    }
}

QString textoUnidad(UnidadCobro unidad) {
    switch (unidad) {
    case UnidadCobro::Cuarto:
        return QStringLiteral("Q");
    case UnidadCobro::Minuto:
        return QStringLiteral("M");
    case UnidadCobro::Fraccion:
        return QStringLiteral("P");
    default:
        return QStringLiteral("H");
    }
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
    const auto operacion = ajustes_.operacion(); // the settings of this price, read once
    try {
        // Dates typed by hand must be complete, the exit not before the entry.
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

        const QDateTime salida = momento(e.fechaSalida, e.horaSalida);
        const QDateTime entrada =
            manual ? momento(e.fechaEntrada, e.horaEntrada) : e.entradaGuardada;
        // An exit before the entry or a stay beyond the maximum is a wrong clock or date, not a
        // price: refused, unless an administrator authorised this long stay.
        const int maximoDias =
            e.estadiaLargaAutorizada ? 0 : ajustes_.get(Ajuste::MaximoDiasEstadia, &avisos_);
        if (const auto motivo = validacion::estadia(entrada, salida, maximoDias)) {
            avisos_.error(*motivo);
            r.campoFoco = CampoEstadia::FechaSalida;
            r.estadiaLarga = maximoDias > 0 && !validacion::estadia(entrada, salida, 0);
            return r;
        }

        // Minimum time and minimum fraction, written back when empty.
        AjustesPrecio a;
        a.tiempoMinimo = ajustes_.get(Ajuste::TiempoMinimo, &avisos_);
        a.fraccionMinima = ajustes_.get(Ajuste::FraccionMinima, &avisos_);
        if (e.facseradi) {
            const QString valor = ajustes_.LeerVarios(Ajuste::ValorServicioAdicional);
            if (!valor.isEmpty()) {
                a.servicioAdicional = Dinero::pesos(entero(valor));
            } else {
                avisos_.advertencia(QStringLiteral(
                    "El servicio adicional no esta configurado, se facturara sin este"));
            }
        }
        a.facturaFraccion = ajustes_.get(Ajuste::FacturaFraccion);
        a.responsableIva = ajustes_.get(Ajuste::RegimenIva) == 1;
        a.precioIncluyeIva = ajustes_.get(Ajuste::PrecioIncluyeIva);
        if (a.responsableIva) {
            // A lot responsible for VAT cannot price without its percentage.
            const auto v = ajustes_.siHay(Ajuste::PorcentajeIva, &avisos_);
            a.porcentajeIva = v ? *v : decimal(ajustes_.LeerVarios(Ajuste::PorcentajeIva));
        }

        // Every rate of the type in one read; a type that does not exist has none.
        std::optional<db::Fila> fila;
        if (!e.codtipo.trimmed().isEmpty()) {
            fila = conexion_.primera(
                QStringLiteral("SELECT TARIFA, TARIFCUARTA, TARIF2CUARTO, TARIF3CUARTO, "
                               "TARIFMINUTO, TARIFDIA FROM TIPOVEHI WHERE CODTIPO = ?"),
                {e.codtipo});
        }
        TarifasTipo t;
        t.tipo = tipoFactura(e.tipofact);
        t.hora = leerTarifa(fila, "TARIFA");
        t.cuarto = leerTarifa(fila, "TARIFCUARTA");
        t.dosCuartos = leerTarifa(fila, "TARIF2CUARTO");
        t.tresCuartos = leerTarifa(fila, "TARIF3CUARTO");
        t.minuto = leerTarifa(fila, "TARIFMINUTO");
        t.dia = leerTarifa(fila, "TARIFDIA");

        const PrecioEstadia precio = preciarEstadia(
            {entrada, salida, e.entradaSegundos, e.salidaSegundos, e.facseradi}, t, a);
        if (precio.falta == TarifaFaltante::Minuto) {
            throw ErrorConversion(
                QStringLiteral("Debe configurar la tarifa por minuto en el tipo de vehiculo ") +
                e.codtipo);
        }
        if (precio.falta != TarifaFaltante::Ninguna) {
            const char* columna = columnaDe(precio.falta);
            throw ErrorConversion(QStringLiteral("'%1' no es un valor numérico válido")
                                      .arg(fila ? fila->texto(QLatin1String(columna)) : QString()));
        }
        if (precio.sinTarifaCuartos) {
            avisos_.error(
                QStringLiteral(
                    "Debe configurar la tarifa para los cuartos en el tipo de vehiculo ") +
                e.codtipo);
        }
        r.liquidacion = precio.liquidacion;
        r.cifras = precio.cifras;
        const auto& cifras = r.cifras;
        c.tiempoTotal = MostrarTiempoTotal(precio.minutosEstadia);
        c.unidad = textoUnidad(precio.unidad);
        c.tiempoContado = precio.porHoras ? lib::FormatearNumero(precio.tiempoContado, kHoras)
                                          : corto(precio.tiempoContado);
        c.tarifa = tarifa(cifras.tarifa);
        c.valorUnitario = c.tarifa;
        c.unidadesCobradas = QString::number(cifras.unidades);
        c.recargo = monto(cifras.recargo);
        c.iva = monto(cifras.porcentajeIva);
        c.total = monto(r.liquidacion.VlrTotal);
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
