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
        filasVentas(ventas, p, prefijo);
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
    SumaFacturas total;
    for (const auto& [codigo, t] : v.tipos) {
        const SumaFacturas& s = t.suma;
        impresion_.linea(QStringLiteral("TIPO VEHICULO: ") + codigo + QLatin1Char(' ') +
                         t.descripcion);
        impresion_.linea(QStringLiteral("IMP.         VR. BASE        VR. IVA    "));
        if (conAdicional) {
            impresion_.linea(p + QLatin1Char(' ') + CampoMontoAncho(s.baseAdicional, 17) +
                             CampoMontoAncho(s.ivaAdicional, 17));
        }
        impresion_.linea(p + QLatin1Char(' ') + CampoMontoAncho(s.base, 17) +
                         CampoMontoAncho(s.iva, 17));
        impresion_.linea();
        total += s;
    }
    // What the invoices charged, not recomputed from the lines (each invoice's total is
    // rounded to whole pesos after its lines: that rounding is the adjustment line).
    totalFacturado_ = total.neto;
    impresion_.linea();
    impresion_.linea();
    lineaMonto(impresion_, QStringLiteral("TOTAL VR. BASE:"), total.base);
    lineaMonto(impresion_, QStringLiteral("TOTAL VR. AD  :"), total.baseAdicional);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QLatin1Char(':'), total.iva);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral(" AD:"),
               total.ivaAdicional);
    lineaMonto(impresion_, QStringLiteral("TOTAL DESCUENTOS:"), -total.descuentos);
    lineaAjuste(impresion_, QStringLiteral("AJUSTE AL PESO  :"), total.ajuste);
    impresion_.linea();
    impresion_.linea(regla(17, 20, '='));
    lineaMonto(impresion_, QStringLiteral("TOTAL FACTURADO :"), totalFacturado_);
    impresion_.linea();
}

// The monthly invoices: TOTAL before the discount, so the net subtracts DESCU once.
void VentasPorTipo::mensuales(const VentasDelRango& v, const QString& p) {
    Dinero netos;
    if (v.hayMensuales) {
        const SumaFacturas& m = v.mensual;
        impresion_.linea();
        impresion_.linea(QStringLiteral("FACTURACION MENSUAL"));
        lineaMonto(impresion_, QStringLiteral("    Subtotal   :"), m.base);
        lineaMonto(impresion_, QStringLiteral("    IVA ") + p + QStringLiteral("     :"), m.iva);
        lineaAjuste(impresion_, QStringLiteral("    AJUSTE PESO:"), m.ajuste);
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
                             c.mensual);
    }
}

// Every invoice of the range, daily and monthly, added up exactly: what the days charged. (The
// day rows of VENTAS accumulate doubles as the exits go, and hold the service inside their
// subtotal and VAT; they are not read.)
void VentasPorTipo::filasVentas(const VentasDelRango& v, const QString& p, const QString& prefijo) {
    const SumaFacturas& t = v.todas;
    impresion_.linea();
    lineaMonto(impresion_, QStringLiteral("SUBTOTAL       :"), t.base);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral("   :"), t.iva);
    lineaMonto(impresion_, QStringLiteral("ADICIONALES    :"), t.baseAdicional);
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral(" AD:"),
               t.ivaAdicional);
    lineaMonto(impresion_, QStringLiteral("TOTAL FACTURADO:"), t.neto);
    lineaMonto(impresion_, QStringLiteral("TOTAL DESCUENTO:"), t.descuentos);
    lineaAjuste(impresion_, QStringLiteral("AJUSTE AL PESO :"), t.ajuste);
    impresion_.linea(regla(19, 18, '='));
    lineaMonto(impresion_, QStringLiteral("TOTAL NETO CAJA:"), t.neto);
    impresion_.linea();
    impresion_.linea(QStringLiteral("FORMA DE PAGO: EFECTIVO ") + CampoMontoCorto(t.neto));
    impresion_.linea();
    impresion_.linea(QStringLiteral("FACTURADO DESDE "));
    const RangoNumeros& numeros = v.numeros;
    impresion_.linea(numeros.hay ? prefijo + numeros.desde + QStringLiteral(" AL ") + prefijo +
                                       numeros.hasta
                                 : QStringLiteral("0 AL 0"));
    impresion_.linea();
}

} // namespace est
