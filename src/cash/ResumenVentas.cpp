#include "cash/ResumenVentas.h"

#include "cash/TextoCaja.h"
#include "core/comun/Lib.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImportesFactura.h"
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
    total = descuentos = subtotal = iva = neto = ajuste = Dinero();
    // Invoice by invoice, each to the cent as its documents state it (the day rows of VENTAS
    // accumulate doubles as the exits go).
    std::map<QDate, Dinero> porDia;
    global_.conexion().recorrer(
        QStringLiteral("SELECT V.FECHAVEN, ") + sqlMontosFactura() +
            QStringLiteral(" FROM HISTOMOV H JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                           "WHERE V.FECHAVEN BETWEEN ? AND ? AND V.CERRADO = 'S'"),
        {r->desde, r->hasta}, [&](const db::Fila& f) {
            const MontosFactura l = montosFactura(f, 1);
            // The total before the discounts, as the day rows keep it.
            total += l.neto() + l.descuento;
            descuentos += l.descuento;
            subtotal += l.base + l.baseAdicional;
            iva += l.iva + l.ivaAdicional;
            ajuste += l.ajuste();
            neto += l.neto();
            porDia[f.fecha(QStringLiteral("FECHAVEN")).date()] += l.neto();
            return true;
        });
    netoPorDia.clear();
    for (QDate d = r->desde; d <= r->hasta; d = d.addDays(1)) {
        const auto it = porDia.find(d);
        netoPorDia.push_back(
            {d.toString(QStringLiteral("dd/MM")), it == porDia.end() ? 0.0 : it->second.aDouble()});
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
    lineaAjuste(impresion_, QStringLiteral("AJUSTE AL PESO  :"), ajuste);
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
