#include "cash/VentasPorTipo.h"

#include "cash/TextoCaja.h"
#include "cash/VentasDelRango.h"
#include "core/comun/Lib.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"

namespace est {

namespace {

QString regla(int espacios, int largo, char c) {
    return QString(espacios, QLatin1Char(' ')) + QString(largo, QLatin1Char(c));
}

} // namespace

VentasPorTipo::VentasPorTipo(TGlobalPar& global, ImpresionTexto& impresion,
                             report::SalidaInforme* salida, QString carpetaPrograma)
    : global_(global), impresion_(impresion),
      ruta_(global, impresion, salida, std::move(carpetaPrograma), kPlantilla,
            RutaReporte::Directa::PlantillaPredeterminada) {}

ResultadoReporte VentasPorTipo::imprimir(const QString& desde, const QString& hasta,
                                         int* campoInvalido) {
    const auto operacion = global_.ajustes().operacion(); // the settings of the report, read once
    if (!componer(desde, hasta, campoInvalido)) {
        return ResultadoReporte::DatosInvalidos;
    }
    return ruta_.imprimir();
}

bool VentasPorTipo::componer(const QString& desde, const QString& hasta, int* campoInvalido) {
    impresion_.EncabezadoTique();
    impresion_.linea();
    const auto rango = leerRangoDias(global_.avisos(), desde, hasta, campoInvalido);
    if (!rango) {
        return false;
    }
    const QString p = global_.ajustes().LeerVarios(Ajuste::PorcentajeIva);
    impresion_.linea(controlFiscal ? QStringLiteral("     CONTROL FISCAL     ")
                                   : QStringLiteral("     RESUMEN DE VENTA  "));
    impresion_.linea();
    impresion_.linea(QStringLiteral("FECHA INICIO : ") + lib::FechaCorta(rango->desde));
    impresion_.linea(QStringLiteral("FECHA FINAL  : ") + lib::FechaCorta(rango->hasta));
    impresion_.linea();
    const QString prefijo = global_.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed();
    auto lectura = global_.conexion().iniciarLectura();
    const VentasDelRango ventas = sumarVentasDelRango(lectura, rango->desde, rango->hasta,
                                                      {.tiposSoloDiarias = controlFiscal,
                                                       .prefijo = prefijo,
                                                       .conDetalle = controlFiscal && detallar});
    tipos(ventas, p);
    if (controlFiscal) {
        mensuales(ventas, p);
        cajeros(ventas, p);
        filasVentas(lectura, *rango, p, prefijo, ventas.numeros);
        if (detallar) {
            impresion_.linea(QStringLiteral("Nº FACTURA  VALOR"));
            escribirDetalle(impresion_, ventas);
        }
    }
    finRecibo(impresion_);
    return true;
}

void VentasPorTipo::tipos(const VentasDelRango& v, const QString& p) {
    const bool conAdicional =
        !global_.ajustes().LeerVarios(Ajuste::ValorServicioAdicional).isEmpty();
    double base = 0, baseAdicional = 0, iva = 0, ivaAdicional = 0, descuentos = 0, neto = 0;
    for (const auto& [codigo, t] : v.tipos) {
        const double ba = t.adicional, ia = t.ivaAdicional;
        impresion_.linea(QStringLiteral("TIPO VEHICULO: ") + codigo + QLatin1Char(' ') +
                         t.descripcion);
        impresion_.linea(QStringLiteral("IMP.         VR. BASE        VR. IVA    "));
        if (conAdicional) {
            impresion_.linea(p + QLatin1Char(' ') + CampoMontoAncho(ba, 17) +
                             CampoMontoAncho(ia, 17));
        }
        impresion_.linea(p + QLatin1Char(' ') + CampoMontoAncho(t.base, 17) +
                         CampoMontoAncho(t.iva, 17));
        impresion_.linea();
        base += t.base;
        iva += t.iva;
        baseAdicional += ba;
        ivaAdicional += ia;
        descuentos += t.descuentos;
        neto += t.neto;
    }
    // What the invoices charged, not recomputed from the lines (each invoice's total is
    // rounded to whole pesos after its lines).
    totalFacturado_ = neto;
    impresion_.linea();
    impresion_.linea();
    lineaMonto(impresion_, QStringLiteral("TOTAL VR. BASE:"), base);
    lineaMonto(impresion_, QStringLiteral("TOTAL VR. AD  :"), baseAdicional);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QLatin1Char(':'), iva);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral(" AD:"), ivaAdicional);
    lineaMonto(impresion_, QStringLiteral("TOTAL DESCUENTOS:"), -descuentos);
    impresion_.linea();
    impresion_.linea(regla(17, 20, '='));
    lineaMonto(impresion_, QStringLiteral("TOTAL FACTURADO :"), totalFacturado_);
    impresion_.linea();
}

// The monthly invoices: TOTAL before the discount, so the net subtracts DESCU once.
void VentasPorTipo::mensuales(const VentasDelRango& v, const QString& p) {
    double netos = 0;
    if (v.hayMensuales) {
        const CifrasMensuales& m = v.mensual;
        impresion_.linea();
        impresion_.linea(QStringLiteral("FACTURACION MENSUAL"));
        lineaMonto(impresion_, QStringLiteral("    Subtotal   :"), m.subtotal);
        lineaMonto(impresion_, QStringLiteral("    IVA ") + p + QStringLiteral("     :"), m.iva);
        lineaMonto(impresion_, QStringLiteral("    Total      :"), m.total);
        lineaMonto(impresion_, QStringLiteral("    Descuentos :"), m.descuentos);
        impresion_.linea(regla(19, 18, '-'));
        lineaMonto(impresion_, QStringLiteral("Neto           :"), m.total - m.descuentos);
        netos = m.total - m.descuentos;
    }
    lineaMonto(impresion_, QStringLiteral("TOTAL NETO CAJA:"), totalFacturado_ + netos);
    impresion_.linea();
}

// Each cashier's block, attributed as the closing does; a daily invoice's net is its TOTAL.
void VentasPorTipo::cajeros(const VentasDelRango& v, const QString& p) {
    for (const auto& [id, c] : v.cajeros) {
        escribirCajero(impresion_, c.codigo, c.nombre);
        escribirBloqueCajero(impresion_, p,
                             QStringLiteral("    IVA ") + p + QStringLiteral(" S.AD:"), c.diario,
                             c.mensual, c.diario.total + c.mensual.total - c.mensual.descuentos);
    }
}

// The day rows of VENTAS: VALORAC - DESAC is what the days charged.
void VentasPorTipo::filasVentas(db::Transaccion& t, const RangoDias& r, const QString& p,
                                const QString& prefijo, const RangoNumeros& numeros) {
    const auto f = t.primera(
        QStringLiteral("SELECT SUM(VALORAC) AS VRAC, SUM(DESAC) AS VRDES, "
                       "SUM(VALORSUBAC) AS VRSUBAC, SUM(VALORIVAAC) AS VRIVAAC, "
                       "SUM(VALORADICIOAC) AS VRADICAC FROM VENTAS WHERE FECHAVEN BETWEEN ? AND ?"),
        {r.desde, r.hasta});
    const double descuentos = f->numero(QStringLiteral("VRDES"));
    const double facturado = f->numero(QStringLiteral("VRAC")) - descuentos;
    // The day rows' subtotal and VAT include the additional service's base and VAT: its
    // split, as the invoices stored it, is shown apart and taken out of them.
    const auto adicional = t.primera(
        QStringLiteral("SELECT SUM(") + sqlBaseAdicional() + QStringLiteral(") AS BASE, SUM(") +
            sqlIvaAdicional() +
            QStringLiteral(") AS IVA FROM HISTOMOV H JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                           "WHERE V.FECHAVEN BETWEEN ? AND ?"),
        {r.desde, r.hasta});
    const double base = adicional->numero(QStringLiteral("BASE"));
    const double ivaAdicional = adicional->numero(QStringLiteral("IVA"));
    impresion_.linea();
    lineaMonto(impresion_, QStringLiteral("SUBTOTAL       :"),
               f->numero(QStringLiteral("VRSUBAC")) - base);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral("   :"),
               f->numero(QStringLiteral("VRIVAAC")) - ivaAdicional);
    lineaMonto(impresion_, QStringLiteral("ADICIONALES    :"), base);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral(" AD:"), ivaAdicional);
    lineaMonto(impresion_, QStringLiteral("TOTAL FACTURADO:"), facturado);
    lineaMonto(impresion_, QStringLiteral("TOTAL DESCUENTO:"), descuentos);
    impresion_.linea(regla(19, 18, '='));
    lineaMonto(impresion_, QStringLiteral("TOTAL NETO CAJA:"), facturado);
    impresion_.linea();
    impresion_.linea(QStringLiteral("FORMA DE PAGO: EFECTIVO ") + CampoMontoCorto(facturado));
    impresion_.linea();
    impresion_.linea(QStringLiteral("FACTURADO DESDE "));
    impresion_.linea(numeros.hay ? prefijo + numeros.desde + QStringLiteral(" AL ") + prefijo +
                                       numeros.hasta
                                 : QStringLiteral("0 AL 0"));
    impresion_.linea();
}

} // namespace est
