#include "cash/ResumenVentas.h"

#include "cash/TextoCaja.h"
#include "core/comun/Lib.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"

#include <map>

namespace est {

ResumenVentas::ResumenVentas(TGlobalPar& global, ImpresionTexto& impresion,
                             report::SalidaInforme* salida, QString carpetaPrograma)
    : global_(global), impresion_(impresion),
      ruta_(global, impresion, salida, std::move(carpetaPrograma), kPlantilla,
            RutaReporte::Directa::PlantillaPredeterminada) {
    ruta_.variables([this](const QString& n) { return variable(n); });
}

ResultadoReporte ResumenVentas::imprimir(const QString& desde, const QString& hasta,
                                         int* campoInvalido) {
    const auto operacion = global_.ajustes().operacion(); // the settings of the report, read once
    if (!componer(desde, hasta, campoInvalido)) {
        return ResultadoReporte::DatosInvalidos;
    }
    return ruta_.imprimir();
}

bool ResumenVentas::componer(const QString& desde, const QString& hasta, int* campoInvalido) {
    impresion_.EncabezadoTique();
    impresion_.linea();
    const auto r = leerRangoDias(global_.avisos(), desde, hasta, campoInvalido);
    if (!r) {
        return false;
    }
    total = descuentos = subtotal = iva = neto = 0;
    std::map<QDate, double> porDia;
    global_.conexion().recorrer(
        QStringLiteral("SELECT FECHAVEN, SUM(VALORAC) AS TOTAL, SUM(DESAC) AS DESCU, "
                       "SUM(VALORSUBAC) AS SUBTOTAL, SUM(VALORIVAAC) AS IVA, "
                       "SUM(COALESCE(VALORAC, 0) - COALESCE(DESAC, 0)) AS NETO FROM VENTAS "
                       "WHERE FECHAVEN BETWEEN ? AND ? AND CERRADO = 'S' "
                       "GROUP BY FECHAVEN ORDER BY FECHAVEN"),
        {r->desde, r->hasta}, [&](const db::Fila& f) {
            total += f.numero(QStringLiteral("TOTAL"));
            descuentos += f.numero(QStringLiteral("DESCU"));
            subtotal += f.numero(QStringLiteral("SUBTOTAL"));
            iva += f.numero(QStringLiteral("IVA"));
            neto += f.numero(QStringLiteral("NETO"));
            porDia[f.fecha(QStringLiteral("FECHAVEN")).date()] = f.numero(QStringLiteral("NETO"));
            return true;
        });
    netoPorDia.clear();
    for (QDate d = r->desde; d <= r->hasta; d = d.addDays(1)) {
        const auto it = porDia.find(d);
        netoPorDia.push_back(
            {d.toString(QStringLiteral("dd/MM")), it == porDia.end() ? 0.0 : it->second});
    }

    const QString p = global_.ajustes().LeerVarios(Ajuste::PorcentajeIva);
    impresion_.linea(QStringLiteral("     RESUMEN DE VENTA  "));
    impresion_.linea();
    impresion_.linea();
    impresion_.linea(QStringLiteral("FECHA INICIO : ") + lib::FechaCorta(r->desde));
    impresion_.linea(QStringLiteral("FECHA FINAL  : ") + lib::FechaCorta(r->hasta));
    for (int i = 0; i < 4; ++i) {
        impresion_.linea();
    }
    lineaMonto(impresion_, QStringLiteral("SUBTOTAL        :"), subtotal);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral("    :"), iva);
    impresion_.linea();
    lineaMonto(impresion_, QStringLiteral("TOTAL FACTURADO :"), total);
    lineaMonto(impresion_, QStringLiteral("TOTAL DESCUENTOS:"), descuentos);
    impresion_.linea(QString(18, QLatin1Char(' ')) + QString(19, QLatin1Char('=')));
    lineaMonto(impresion_, QStringLiteral("TOTAL NETO      :"), neto);
    cierreRecibo(impresion_, global_.reloj(), 1);
    return true;
}

QVariant ResumenVentas::variable(const QString& nombre) const {
    if (nombre.compare(QLatin1String("vgrafico"), Qt::CaseInsensitive) == 0) {
        return report::graficoBarras(QStringLiteral("Venta neta por día (días cerrados)"),
                                     netoPorDia, 1200, 800);
    }
    return {};
}

} // namespace est
