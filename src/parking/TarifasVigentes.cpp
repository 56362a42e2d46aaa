#include "parking/TarifasVigentes.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/VariablesEmpresa.h"

namespace est {

namespace {

// A rate column: nullopt when empty or not above 0.
std::optional<double> monto(const db::Fila& f, const char* columna) {
    const QVariant v = f.valor(QLatin1String(columna));
    if (v.isNull() || v.toDouble() <= 0) {
        return std::nullopt;
    }
    return v.toDouble();
}

QString por(const std::optional<double>& valor, const char* unidad) {
    return valor ? lib::Pesos(*valor) + QLatin1Char(' ') + QLatin1String(unidad) : QString();
}

} // namespace

report::ConjuntoDatos TarifasVigentes::tarifas() const {
    report::ConjuntoDatos datos({QStringLiteral("DESCRIP"), QStringLiteral("MODO"),
                                 QStringLiteral("TARIFAS"), QStringLiteral("TOPE"),
                                 QStringLiteral("MAXIMODIA")});
    const bool fraccion = global_.ajustes().get(Ajuste::FacturaFraccion);
    const db::Filas filas = global_.conexion().consultar(
        QStringLiteral("SELECT CODTIPO, DESCRIP, TIPOFACT, TARIFA, TARIFCUARTA, TARIF2CUARTO, "
                       "TARIF3CUARTO, TARIFMINUTO, TOPEMINUTO, TARIFDIA FROM TIPOVEHI "
                       "ORDER BY DESCRIP, CODTIPO"));
    for (const db::Fila& f : filas) {
        const QString tipo = f.texto(QStringLiteral("TIPOFACT")).trimmed().toUpper();
        QString modo;
        QStringList valores;
        QString tope, maximo;
        // The billing modes as the price applies them (a type that is not billed by hours or
        // minutes goes by quarters or by hour and fraction, by GFactFrac).
        if (tipo == QLatin1String("MINUTOS")) {
            modo = QStringLiteral("Por minuto");
            valores << por(monto(f, "TARIFMINUTO"), "por minuto");
            if (const auto t = monto(f, "TOPEMINUTO")) {
                tope = QStringLiteral("Tope legal: ") + por(t, "por minuto");
            }
            if (const auto d = monto(f, "TARIFDIA")) {
                maximo = QStringLiteral("Máximo por cada 24 horas: ") + lib::Pesos(*d);
            }
        } else if (tipo == QLatin1String("HORAS")) {
            modo = QStringLiteral("Por hora");
            valores << por(monto(f, "TARIFA"), "por hora");
        } else if (fraccion) {
            modo = QStringLiteral("Hora y fracción");
            valores << por(monto(f, "TARIFA"), "por hora")
                    << por(monto(f, "TARIFCUARTA"), "hasta 15 min")
                    << por(monto(f, "TARIF2CUARTO"), "hasta 30 min")
                    << por(monto(f, "TARIF3CUARTO"), "hasta 45 min");
        } else {
            modo = QStringLiteral("Por cuartos de hora");
            valores << por(monto(f, "TARIFA"), "por hora")
                    << por(monto(f, "TARIFCUARTA"), "por cuarto");
        }
        valores.removeAll(QString());
        datos.agregar({f.texto(QStringLiteral("DESCRIP")).isEmpty()
                           ? f.texto(QStringLiteral("CODTIPO"))
                           : f.texto(QStringLiteral("DESCRIP")),
                       modo, valores.join(QStringLiteral(" - ")), tope, maximo});
    }
    return datos;
}

QVariant TarifasVigentes::ReportGetValue(const QString& nombre) const {
    if (QVariant v = variableEmpresa(global_.ajustes(), nombre); v.isValid()) {
        return v;
    }
    const QString n = nombre.toLower();
    if (n == QLatin1String("tiempomin")) {
        const QString minimo = global_.ajustes().LeerVarios(Ajuste::TiempoMinimo).trimmed();
        return QStringLiteral("Tiempo mínimo de cobro: ") +
               (minimo.isEmpty() ? QStringLiteral("1") : minimo) + QStringLiteral(" minuto(s)");
    }
    if (n == QLatin1String("iva")) {
        auto& ajustes = global_.ajustes();
        if (ajustes.get(Ajuste::RegimenIva) != 1) {
            return QStringLiteral("Valores sin IVA: no responsable de IVA");
        }
        const QString porcentaje = ajustes.LeerVarios(Ajuste::PorcentajeIva).trimmed();
        return ajustes.get(Ajuste::PrecioIncluyeIva)
                   ? QStringLiteral("Valores con IVA incluido (") + porcentaje +
                         QStringLiteral("%)")
                   : QStringLiteral("A los valores se suma el IVA del ") + porcentaje +
                         QStringLiteral("%");
    }
    return {};
}

std::optional<report::Documento> TarifasVigentes::preparar() {
    informe_ = report::Informe();
    if (!informe_.cargar(carpetaPrograma_, kPlantilla, global_.avisos())) {
        return std::nullopt;
    }
    informe_.titulo(QStringLiteral("Tarifas Vigentes"));
    informe_.datos(QStringLiteral("Tarifas"), tarifas());
    informe_.variables([this](const QString& n) { return ReportGetValue(n); });
    informe_.momento(global_.reloj().ahora());
    return informe_.preparar();
}

} // namespace est
