#include "cash/ConsultasCierre.h"

#include "cash/TextoCaja.h"
#include "core/db/Conexion.h"
#include "parking/ImpresionTexto.h"

namespace est {

namespace {

// VAT and subtotal of an invoice: a monthly payment carries them whole, a daily invoice per
// hour (IVAART, SUBTOTALART times HORAS) plus the surcharge (IVAREC, SUBTOTALREC).
const QString kIva =
    QStringLiteral("CASE WHEN H.TIPO = 'S' THEN COALESCE(H.IVA, 0) ELSE COALESCE(H.IVAART, 0) * "
                   "COALESCE(H.HORAS, 0) + COALESCE(H.IVAREC, 0) END");
const QString kSubtotal = QStringLiteral(
    "CASE WHEN H.TIPO = 'S' THEN COALESCE(H.SUBTOTAL, 0) ELSE COALESCE(H.SUBTOTALART, 0) * "
    "COALESCE(H.HORAS, 0) + COALESCE(H.SUBTOTALREC, 0) END");

// The invoices of the VENTAS row of a date.
const QString kFacturasDelDia =
    QStringLiteral("FROM HISTOMOV H JOIN VENTAS V ON V.VENTASID = H.VENTASID ");

} // namespace

const QString kNetoFactura =
    QStringLiteral("CASE WHEN H.TIPO = 'S' THEN COALESCE(H.TOTAL, 0) - COALESCE(H.DESCU, 0) "
                   "ELSE COALESCE(H.TOTAL, 0) END");

double netoCajero(const CifrasDiarias& diario, const CifrasMensuales& mensual) {
    return diario.total + (mensual.total - mensual.descuentos);
}

QString sqlIvaFactura() {
    return kIva;
}

QString sqlSubtotalFactura() {
    return kSubtotal;
}

QString sqlBaseAdicional() {
    return QStringLiteral("COALESCE(H.SUBTOTALADI, 0)");
}

QString sqlIvaAdicional() {
    return QStringLiteral("COALESCE(H.IVAADI, 0)");
}

QString sqlCajeroAtribuido() {
    return QStringLiteral("CASE WHEN H.CAJEROID <> 0 THEN H.CAJEROID ELSE H.CAJEROSID END");
}

std::vector<FilaCajeroTipo> facturasPorCajero(db::Conexion& conexion, const QDate& dia,
                                              OrdenCajeros orden) {
    auto lectura = conexion.iniciarLectura();
    return facturasPorCajero(lectura, dia, dia, orden);
}

std::vector<FilaCajeroTipo> facturasPorCajero(db::Transaccion& lectura, const QDate& desde,
                                              const QDate& hasta, OrdenCajeros orden) {
    const QString sql =
        QStringLiteral("SELECT C.CAJEROID, C.CODIGO, C.NOMBRE, H.TIPO, SUM(H.TOTAL) AS TOTALV, "
                       "SUM(H.DESCU) AS DESTV, SUM(") +
        kIva + QStringLiteral(") AS TIVA, SUM(") + kSubtotal +
        QStringLiteral(") AS TSUBTOTAL, SUM(") + sqlBaseAdicional() +
        QStringLiteral(") AS TBASEADICIONAL, SUM(") + sqlIvaAdicional() +
        QStringLiteral(") AS TIVAADICIONAL ") + kFacturasDelDia +
        QStringLiteral("JOIN CAJERO C ON C.CAJEROID = ") + sqlCajeroAtribuido() +
        QStringLiteral(" WHERE V.FECHAVEN BETWEEN ? AND ? "
                       "GROUP BY C.CAJEROID, C.CODIGO, C.NOMBRE, H.TIPO ORDER BY ") +
        (orden == OrdenCajeros::PorCodigo ? QStringLiteral("C.CODIGO, C.CAJEROID, H.TIPO")
                                          : QStringLiteral("C.CAJEROID, H.TIPO"));
    std::vector<FilaCajeroTipo> filas;
    lectura.recorrer(sql, {desde, hasta}, [&](const db::Fila& f) {
        filas.push_back({f.entero(QStringLiteral("CAJEROID")), f.texto(QStringLiteral("CODIGO")),
                         f.texto(QStringLiteral("NOMBRE")), f.texto(QStringLiteral("TIPO")),
                         f.numero(QStringLiteral("TOTALV")), f.numero(QStringLiteral("DESTV")),
                         f.numero(QStringLiteral("TIVA")), f.numero(QStringLiteral("TSUBTOTAL")),
                         f.numero(QStringLiteral("TBASEADICIONAL")),
                         f.numero(QStringLiteral("TIVAADICIONAL"))});
        return true;
    });
    return filas;
}

std::vector<FilasCajero> agruparPorCajero(const std::vector<FilaCajeroTipo>& filas) {
    std::vector<FilasCajero> grupos;
    for (const FilaCajeroTipo& f : filas) {
        if (grupos.empty() || grupos.back().cajero->cajeroid != f.cajeroid) {
            grupos.push_back({&f, {}, nullptr});
        }
        FilasCajero& g = grupos.back();
        if (f.mensual()) {
            g.mensual = &f;
            continue;
        }
        g.diario.subtotal += f.tsubtotal;
        g.diario.iva += f.tiva;
        g.diario.adicional += f.tbaseadicional;
        g.diario.ivaAdicional += f.tivaadicional;
        g.diario.descuentos += f.destv;
        g.diario.total += f.totalv;
    }
    return grupos;
}

db::Filas consultaMensualidades(db::Conexion& conexion, const QDate& dia) {
    return conexion.consultar(
        QStringLiteral("SELECT C.CODIGO, SUM(D.TOTAL) AS TOTALV, SUM(D.DESCU) AS DESTV, "
                       "SUM(D.IVA) AS TIVA, SUM(D.SUBTOTAL) AS TSUBTOTAL FROM CONDET D "
                       "JOIN CAJERO C ON C.CAJEROID = D.CAJEROID WHERE D.FECHAPAGO = ? "
                       "GROUP BY C.CODIGO ORDER BY C.CODIGO"),
        {dia});
}

std::map<QString, CifrasMensuales> mensualidadesPorCajero(db::Conexion& conexion,
                                                          const QDate& dia) {
    std::map<QString, CifrasMensuales> cifras;
    for (const db::Fila& f : consultaMensualidades(conexion, dia)) {
        cifras[f.texto(QStringLiteral("CODIGO")).toUpper()] = {
            f.numero(QStringLiteral("TSUBTOTAL")), f.numero(QStringLiteral("TIVA")),
            f.numero(QStringLiteral("DESTV")), f.numero(QStringLiteral("TOTALV"))};
    }
    return cifras;
}

RangoFacturas rangoFacturas(db::Conexion& conexion, const QDate& dia, const QString& prefijo) {
    RangoFacturas rango;
    bool hay = false;
    const auto tomar = [&](const std::optional<db::Fila>& f) {
        if (!f || f->esNulo(QStringLiteral("MINIMO"))) {
            return; // that kind has no invoice on the day
        }
        const QString minimo = f->texto(QStringLiteral("MINIMO"));
        const QString maximo = f->texto(QStringLiteral("MAXIMO"));
        if (!hay || minimo < rango.desde) {
            rango.desde = minimo;
        }
        if (!hay || maximo > rango.hasta) {
            rango.hasta = maximo;
        }
        hay = true;
    };
    tomar(conexion.primera(QStringLiteral("SELECT MIN(H.CONS) AS MINIMO, MAX(H.CONS) AS MAXIMO ") +
                               kFacturasDelDia +
                               QStringLiteral("WHERE V.FECHAVEN = ? AND H.CODPREFIJO = ?"),
                           {dia, prefijo.trimmed()}));
    tomar(conexion.primera(QStringLiteral("SELECT MIN(NUMFACT) AS MINIMO, MAX(NUMFACT) AS MAXIMO "
                                          "FROM CONDET WHERE FECHAPAGO = ?"),
                           {dia}));
    return rango;
}

TotalesDia totalesDia(db::Conexion& conexion, const QDate& dia) {
    const auto f = conexion.primera(
        QStringLiteral("SELECT SUM(H.DESCU) AS DESAC, SUM(") + kIva +
            QStringLiteral(") AS VALORIVAAC, SUM(") + kSubtotal +
            QStringLiteral(") AS VALORSUBAC, SUM(") + sqlBaseAdicional() +
            QStringLiteral(") AS VALORADICIOAC, SUM(") + sqlIvaAdicional() +
            QStringLiteral(") AS IVAADICIOAC, SUM(") + kNetoFactura + QStringLiteral(") AS NETO ") +
            kFacturasDelDia + QStringLiteral("WHERE V.FECHAVEN = ?"),
        {dia});
    return {f->numero(QStringLiteral("DESAC")),       f->numero(QStringLiteral("VALORIVAAC")),
            f->numero(QStringLiteral("VALORSUBAC")),  f->numero(QStringLiteral("VALORADICIOAC")),
            f->numero(QStringLiteral("IVAADICIOAC")), f->numero(QStringLiteral("NETO"))};
}

void escribirCajero(ImpresionTexto& impresion, const QString& codigo, const QString& nombre) {
    impresion.linea(QStringLiteral("Cajero  No: ") + codigo + QLatin1Char(' ') + nombre);
    impresion.linea();
}

double escribirBloqueCajero(ImpresionTexto& impresion, const QString& p,
                            const QString& etiquetaIvaAdicional, const CifrasDiarias& d,
                            const CifrasMensuales& m) {
    const double neto = netoCajero(d, m);
    escribirBloqueCajero(impresion, p, etiquetaIvaAdicional, d, m, neto);
    return neto;
}

void escribirBloqueCajero(ImpresionTexto& impresion, const QString& p,
                          const QString& etiquetaIvaAdicional, const CifrasDiarias& d,
                          const CifrasMensuales& m, double neto) {
    impresion.linea(QStringLiteral("FACTURACION DIARIA"));
    lineaMonto(impresion, QStringLiteral("    Subtotal   :"), d.subtotal);
    lineaMonto(impresion, QStringLiteral("    IVA ") + p + QStringLiteral("     :"), d.iva);
    lineaMonto(impresion, QStringLiteral("    ADICIONALES:"), d.adicional);
    lineaMonto(impresion, etiquetaIvaAdicional, d.ivaAdicional);
    lineaMonto(impresion, QStringLiteral("    Descuentos :"), d.descuentos);
    lineaMonto(impresion, QStringLiteral("    Total      :"), d.total);
    impresion.linea();
    impresion.linea(QStringLiteral("FACTURACION MENSUAL"));
    lineaMonto(impresion, QStringLiteral("    Subtotal   :"), m.subtotal);
    lineaMonto(impresion, QStringLiteral("    IVA ") + p + QStringLiteral("     :"), m.iva);
    lineaMonto(impresion, QStringLiteral("    Descuentos :"), m.descuentos);
    lineaMonto(impresion, QStringLiteral("    Total      :"), m.total);
    impresion.linea(QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('-')));
    lineaMonto(impresion, QStringLiteral("Neto           :"), neto);
    impresion.linea();
}

void escribirTotalesDia(ImpresionTexto& impresion, const QString& p,
                        const QString& etiquetaIvaAdicional, const TotalesDia& t,
                        const RangoFacturas& rango) {
    const double facturado = t.facturado;
    impresion.linea();
    lineaMonto(impresion, QStringLiteral("SUBTOTAL       :"), t.subtotal);
    lineaMonto(impresion, QStringLiteral("TOTAL IVA ") + p + QStringLiteral("   :"), t.iva);
    lineaMonto(impresion, QStringLiteral("ADICIONALES    :"), t.adicional);
    lineaMonto(impresion, etiquetaIvaAdicional, t.ivaAdicional);
    lineaMonto(impresion, QStringLiteral("TOTAL DESCUENTO:"), t.descuentos);
    lineaMonto(impresion, QStringLiteral("TOTAL FACTURADO:"), facturado);
    impresion.linea(QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('=')));
    lineaMonto(impresion, QStringLiteral("TOTAL NETO CAJA:"), facturado);
    impresion.linea();
    impresion.linea(QStringLiteral("FORMA DE PAGO: EFECTIVO ") + CampoMontoCorto(facturado));
    impresion.linea(QStringLiteral("FACTURADO DESDE "));
    impresion.linea(rango.desde + QStringLiteral(" AL ") + rango.hasta);
}

} // namespace est
