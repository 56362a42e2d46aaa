#include "VentasPorTipo.h"

#include "ConsultasCierre.h"
#include "ImpresionTexto.h"
#include "Lib.h"
#include "TGlobalPar.h"
#include "TextoCaja.h"
#include "db/Conexion.h"

namespace est {

namespace {

const QString kRangoVentas = QStringLiteral("JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                                            "WHERE V.FECHAVEN BETWEEN ? AND ? ");
const QString kDiarias = QStringLiteral("AND (H.TIPO <> 'S' OR H.TIPO IS NULL) ");

QString regla(int espacios, int largo, char c) {
    return QString(espacios, QLatin1Char(' ')) + QString(largo, QLatin1Char(c));
}

} // namespace

RangoNumeros rangoFacturasPrefijo(db::Transaccion& lectura, const QString& prefijo,
                                  const QDate& desde, const QDate& hasta) {
    RangoNumeros r;
    // One pass: the extremes of each width; the lowest of the narrowest and the highest of the
    // widest are the range.
    lectura.recorrer(QStringLiteral("SELECT CHAR_LENGTH(H.CONS) AS ANCHO, MIN(H.CONS) AS MINIMO, "
                                    "MAX(H.CONS) AS MAXIMO FROM HISTOMOV H ") +
                         kRangoVentas +
                         QStringLiteral("AND H.CODPREFIJO = ? AND H.TOTAL > 0 "
                                        "GROUP BY 1 ORDER BY 1"),
                     {desde, hasta, prefijo}, [&](const db::Fila& f) {
                         if (!r.hay) {
                             r.desde = f.texto(QStringLiteral("MINIMO"));
                         }
                         r.hasta = f.texto(QStringLiteral("MAXIMO"));
                         r.hay = true;
                         return true;
                     });
    return r;
}

VentasPorTipo::VentasPorTipo(TGlobalPar& global, ImpresionTexto& impresion,
                             report::SalidaInforme* salida, QString carpetaPrograma)
    : global_(global), impresion_(impresion),
      ruta_(global, impresion, salida, std::move(carpetaPrograma), kPlantilla,
            RutaReporte::Directa::PlantillaPredeterminada) {}

ResultadoReporte VentasPorTipo::imprimir(const QString& desde, const QString& hasta,
                                         int* campoInvalido) {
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
    auto lectura = global_.conexion().iniciarLectura();
    tipos(lectura, *rango, p);
    if (controlFiscal) {
        mensuales(lectura, *rango, p);
        cajeros(lectura, *rango, p);
        filasVentas(lectura, *rango, p);
        if (detallar) {
            detalle(lectura, *rango);
        }
    }
    finRecibo(impresion_);
    return true;
}

void VentasPorTipo::tipos(db::Transaccion& t, const RangoDias& r, const QString& p) {
    const bool conAdicional =
        !global_.ajustes().LeerVarios(Ajuste::ValorServicioAdicional).isEmpty();
    double base = 0, baseAdicional = 0, iva = 0, ivaAdicional = 0, descuentos = 0;
    t.recorrer(QStringLiteral("SELECT T.CODTIPO, T.DESCRIP, SUM(") + sqlSubtotalFactura() +
                   QStringLiteral(") AS BASE, SUM(") + sqlIvaFactura() +
                   QStringLiteral(") AS IVA, SUM(COALESCE(H.TOTADICIONAL, 0)) AS TVADIC, "
                                  "SUM(COALESCE(H.DESCU, 0)) AS TDESCU FROM HISTOMOV H "
                                  "JOIN VEHICULO VE ON VE.VEHID = H.VEHID "
                                  "JOIN TIPOVEHI T ON T.TIPVEHID = VE.TIPVEHID ") +
                   kRangoVentas + (controlFiscal ? kDiarias : QString()) +
                   QStringLiteral("GROUP BY T.CODTIPO, T.DESCRIP ORDER BY T.CODTIPO"),
               {r.desde, r.hasta}, [&](const db::Fila& f) {
                   const double b = f.numero(QStringLiteral("BASE"));
                   const double i = f.numero(QStringLiteral("IVA"));
                   const auto [ba, ia] = dividirAdicional(f.numero(QStringLiteral("TVADIC")), p);
                   impresion_.linea(QStringLiteral("TIPO VEHICULO: ") +
                                    f.texto(QStringLiteral("CODTIPO")) + QLatin1Char(' ') +
                                    f.texto(QStringLiteral("DESCRIP")));
                   impresion_.linea(QStringLiteral("IMP.         VR. BASE        VR. IVA    "));
                   if (conAdicional) {
                       impresion_.linea(p + QLatin1Char(' ') + CampoMontoAncho(ba, 17) +
                                        CampoMontoAncho(ia, 17));
                   }
                   impresion_.linea(p + QLatin1Char(' ') + CampoMontoAncho(b, 17) +
                                    CampoMontoAncho(i, 17));
                   impresion_.linea();
                   base += b;
                   iva += i;
                   baseAdicional += ba;
                   ivaAdicional += ia;
                   descuentos += f.numero(QStringLiteral("TDESCU"));
                   return true;
               });
    totalFacturado_ = base + baseAdicional + iva + ivaAdicional - descuentos;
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
void VentasPorTipo::mensuales(db::Transaccion& t, const RangoDias& r, const QString& p) {
    double netos = 0;
    t.recorrer(QStringLiteral("SELECT SUM(H.SUBTOTAL) AS TSUBTOTAL, SUM(H.IVA) AS TIVA, "
                              "SUM(H.DESCU) AS DESTV, SUM(H.TOTAL) AS TOTALV FROM HISTOMOV H ") +
                   kRangoVentas + QStringLiteral("AND H.TIPO = 'S' GROUP BY H.TIPO"),
               {r.desde, r.hasta}, [&](const db::Fila& f) {
                   const double total = f.numero(QStringLiteral("TOTALV"));
                   const double descuentos = f.numero(QStringLiteral("DESTV"));
                   impresion_.linea();
                   impresion_.linea(QStringLiteral("FACTURACION MENSUAL"));
                   lineaMonto(impresion_, QStringLiteral("    Subtotal   :"),
                              f.numero(QStringLiteral("TSUBTOTAL")));
                   lineaMonto(impresion_, QStringLiteral("    IVA ") + p + QStringLiteral("     :"),
                              f.numero(QStringLiteral("TIVA")));
                   lineaMonto(impresion_, QStringLiteral("    Total      :"), total);
                   lineaMonto(impresion_, QStringLiteral("    Descuentos :"), descuentos);
                   impresion_.linea(regla(19, 18, '-'));
                   lineaMonto(impresion_, QStringLiteral("Neto           :"), total - descuentos);
                   netos += total - descuentos;
                   return true;
               });
    lineaMonto(impresion_, QStringLiteral("TOTAL NETO CAJA:"), totalFacturado_ + netos);
    impresion_.linea();
}

// Each cashier's block, attributed as the closing does; a daily invoice's net is its TOTAL.
void VentasPorTipo::cajeros(db::Transaccion& t, const RangoDias& r, const QString& p) {
    const auto filas = facturasPorCajero(t, r.desde, r.hasta, OrdenCajeros::PorId);
    for (const FilasCajero& g : agruparPorCajero(filas)) {
        const CifrasMensuales mensual = g.facturasMensuales();
        escribirCajero(impresion_, g.cajero->codigo, g.cajero->nombre);
        escribirBloqueCajero(impresion_, p,
                             QStringLiteral("    IVA ") + p + QStringLiteral(" S.AD:"), g.diario,
                             mensual, g.diario.total + mensual.total - mensual.descuentos);
    }
}

// The day rows of VENTAS. Their subtotal and VAT hold no additional service (it is
// accumulated apart), and VALORAC - DESAC is what the days charged.
void VentasPorTipo::filasVentas(db::Transaccion& t, const RangoDias& r, const QString& p) {
    const auto f = t.primera(
        QStringLiteral("SELECT SUM(VALORAC) AS VRAC, SUM(DESAC) AS VRDES, "
                       "SUM(VALORSUBAC) AS VRSUBAC, SUM(VALORIVAAC) AS VRIVAAC, "
                       "SUM(VALORADICIOAC) AS VRADICAC FROM VENTAS WHERE FECHAVEN BETWEEN ? AND ?"),
        {r.desde, r.hasta});
    const double descuentos = f->numero(QStringLiteral("VRDES"));
    const double facturado = f->numero(QStringLiteral("VRAC")) - descuentos;
    const auto [base, ivaAdicional] = dividirAdicional(f->numero(QStringLiteral("VRADICAC")), p);
    const QString prefijo = global_.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed();
    const RangoNumeros numeros = rangoFacturasPrefijo(t, prefijo, r.desde, r.hasta);
    impresion_.linea();
    lineaMonto(impresion_, QStringLiteral("SUBTOTAL       :"),
               f->numero(QStringLiteral("VRSUBAC")));
    lineaMonto(impresion_, QStringLiteral("TOTAL IVA ") + p + QStringLiteral("   :"),
               f->numero(QStringLiteral("VRIVAAC")));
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

// Every invoice of the range with its net, zero-value ones included.
void VentasPorTipo::detalle(db::Transaccion& t, const RangoDias& r) {
    impresion_.linea(QStringLiteral("Nº FACTURA  VALOR"));
    t.recorrer(
        QStringLiteral("SELECT H.CODPREFIJO, H.CONS, H.TIPO, "
                       "CASE WHEN H.TIPO = 'S' THEN H.TOTAL - COALESCE(H.DESCU, 0) "
                       "ELSE H.TOTAL END AS NETO FROM HISTOMOV H ") +
            kRangoVentas + QStringLiteral("ORDER BY H.CODPREFIJO, CHAR_LENGTH(H.CONS), H.CONS"),
        {r.desde, r.hasta}, [&](const db::Fila& f) {
            impresion_.linea(f.texto(QStringLiteral("CODPREFIJO")) +
                             f.texto(QStringLiteral("CONS")) + QStringLiteral(" : ") +
                             CampoMonto(f.numero(QStringLiteral("NETO"))) + QLatin1Char(' ') +
                             (f.texto(QStringLiteral("TIPO")) == QLatin1String("S")
                                  ? QStringLiteral("FM")
                                  : QStringLiteral("FD")));
            return true;
        });
}

} // namespace est
