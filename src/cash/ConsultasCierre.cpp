#include "cash/ConsultasCierre.h"

#include "cash/TextoCaja.h"
#include "core/db/Conexion.h"
#include "parking/ImpresionTexto.h"

#include <optional>

namespace est {

namespace {

// The invoices of the VENTAS row of a date.
const QString kFacturasDelDia =
    QStringLiteral("FROM HISTOMOV H JOIN VENTAS V ON V.VENTASID = H.VENTASID ");

} // namespace

void SumaFacturas::sumar(const MontosFactura& m) {
    *this += {m.base,      m.iva,   m.baseAdicional, m.ivaAdicional,
              m.descuento, m.total, m.neto(),        m.ajuste()};
}

SumaFacturas& SumaFacturas::operator+=(const SumaFacturas& o) {
    base += o.base;
    iva += o.iva;
    baseAdicional += o.baseAdicional;
    ivaAdicional += o.ivaAdicional;
    descuentos += o.descuentos;
    total += o.total;
    neto += o.neto;
    ajuste += o.ajuste;
    return *this;
}

Dinero netoCajero(const SumaFacturas& diario, const SumaFacturas& mensual) {
    return diario.total + (mensual.total - mensual.descuentos);
}

SumaFacturas FilasCajero::facturasMensuales() const {
    return mensual ? mensual->suma : SumaFacturas{};
}

QString sqlCajeroAtribuido() {
    return QStringLiteral("CASE WHEN H.CAJEROID <> 0 THEN H.CAJEROID ELSE H.CAJEROSID END");
}

std::vector<FilaCajeroTipo> facturasPorCajero(db::Conexion& conexion, const QDate& dia,
                                              OrdenCajeros orden) {
    auto lectura = conexion.iniciarLectura();
    return facturasPorCajero(lectura, dia, dia, orden);
}

// Invoice by invoice, each to the cent, added up here: a sum of doubles in the engine carries
// the binary remainders of every row and rounds nothing per invoice.
std::vector<FilaCajeroTipo> facturasPorCajero(db::Transaccion& lectura, const QDate& desde,
                                              const QDate& hasta, OrdenCajeros orden) {
    const QString sql = QStringLiteral("SELECT C.CAJEROID, C.CODIGO, C.NOMBRE, ") +
                        sqlMontosFactura() + QLatin1Char(' ') + kFacturasDelDia +
                        QStringLiteral("JOIN CAJERO C ON C.CAJEROID = ") + sqlCajeroAtribuido() +
                        QStringLiteral(" WHERE V.FECHAVEN BETWEEN ? AND ? ORDER BY ") +
                        (orden == OrdenCajeros::PorCodigo ? QStringLiteral("C.CODIGO, C.CAJEROID")
                                                          : QStringLiteral("C.CAJEROID"));
    // Per cashier (the query's rows come cashier by cashier), a daily and a monthly kind.
    struct Cajero {
        std::optional<FilaCajeroTipo> diarias, mensuales;
    };
    std::vector<Cajero> cajeros;
    qlonglong actual = 0;
    lectura.recorrer(sql, {desde, hasta}, [&](const db::Fila& f) {
        const MontosFactura l = montosFactura(f, 3);
        const qlonglong id = f.entero(0);
        if (cajeros.empty() || actual != id) {
            cajeros.emplace_back();
            actual = id;
        }
        auto& tipo = l.mensual ? cajeros.back().mensuales : cajeros.back().diarias;
        if (!tipo) {
            tipo = FilaCajeroTipo{id, f.texto(1), f.texto(2), l.mensual, {}};
        }
        tipo->suma.sumar(l);
        return true;
    });
    // The daily kind before the monthly one, as the closing lists them.
    std::vector<FilaCajeroTipo> filas;
    for (const Cajero& c : cajeros) {
        for (const auto* tipo : {&c.diarias, &c.mensuales}) {
            if (*tipo) {
                filas.push_back(**tipo);
            }
        }
    }
    return filas;
}

std::vector<FilasCajero> agruparPorCajero(const std::vector<FilaCajeroTipo>& filas) {
    std::vector<FilasCajero> grupos;
    for (const FilaCajeroTipo& f : filas) {
        if (grupos.empty() || grupos.back().cajero->cajeroid != f.cajeroid) {
            grupos.push_back({&f, {}, nullptr});
        }
        FilasCajero& g = grupos.back();
        if (f.mensual) {
            g.mensual = &f;
            continue;
        }
        g.diario += f.suma;
    }
    return grupos;
}

std::map<QString, SumaFacturas> mensualidadesPorCajero(db::Conexion& conexion, const QDate& dia) {
    std::map<QString, SumaFacturas> cifras;
    conexion.recorrer(QStringLiteral("SELECT C.CODIGO, D.TOTAL, D.DESCU, D.IVA, D.SUBTOTAL "
                                     "FROM CONDET D JOIN CAJERO C ON C.CAJEROID = D.CAJEROID "
                                     "WHERE D.FECHAPAGO = ?"),
                      {dia}, [&](const db::Fila& f) {
                          const auto cifra = [&](int i) {
                              return Dinero::desdeDouble(f.numero(i));
                          };
                          // An instalment stores TOTAL before its discount.
                          MontosFactura l;
                          l.mensual = true;
                          l.total = cifra(1);
                          l.descuento = cifra(2);
                          l.iva = cifra(3);
                          l.base = cifra(4);
                          cifras[f.texto(0).toUpper()].sumar(l);
                          return true;
                      });
    return cifras;
}

std::vector<CajeroCierre> cajerosCierre(db::Conexion& conexion, const QDate& dia) {
    const auto filas = facturasPorCajero(conexion, dia, OrdenCajeros::PorCodigo);
    const auto mensuales = mensualidadesPorCajero(conexion, dia);
    std::vector<CajeroCierre> cajeros;
    for (const FilasCajero& g : agruparPorCajero(filas)) {
        CajeroCierre c{g.cajero->codigo, g.cajero->nombre, g.diario, {}, g.mensual != nullptr, {}};
        if (c.conMensualidades) {
            if (const auto m = mensuales.find(c.codigo.toUpper()); m != mensuales.end()) {
                c.mensual = m->second;
            }
        }
        c.neto = netoCajero(c.diario, c.mensual);
        cajeros.push_back(std::move(c));
    }
    return cajeros;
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

SumaFacturas totalesDia(db::Conexion& conexion, const QDate& dia) {
    SumaFacturas s;
    conexion.recorrer(QStringLiteral("SELECT ") + sqlMontosFactura() + QLatin1Char(' ') +
                          kFacturasDelDia + QStringLiteral("WHERE V.FECHAVEN = ?"),
                      {dia}, [&](const db::Fila& f) {
                          s.sumar(montosFactura(f, 0));
                          return true;
                      });
    return s;
}

void escribirCajero(ImpresionTexto& impresion, const QString& codigo, const QString& nombre) {
    impresion.linea(QStringLiteral("Cajero  No: ") + codigo + QLatin1Char(' ') + nombre);
    impresion.linea();
}

Dinero escribirBloqueCajero(ImpresionTexto& impresion, const QString& p,
                            const QString& etiquetaIvaAdicional, const SumaFacturas& d,
                            const SumaFacturas& m) {
    const Dinero neto = netoCajero(d, m);
    impresion.linea(QStringLiteral("FACTURACION DIARIA"));
    lineaMonto(impresion, QStringLiteral("    Subtotal   :"), d.base);
    lineaMonto(impresion, QStringLiteral("    IVA ") + p + QStringLiteral("     :"), d.iva);
    lineaMonto(impresion, QStringLiteral("    ADICIONALES:"), d.baseAdicional);
    lineaMonto(impresion, etiquetaIvaAdicional, d.ivaAdicional);
    lineaMonto(impresion, QStringLiteral("    Descuentos :"), d.descuentos);
    lineaAjuste(impresion, QStringLiteral("    AJUSTE PESO:"), d.ajuste);
    lineaMonto(impresion, QStringLiteral("    Total      :"), d.total);
    impresion.linea();
    impresion.linea(QStringLiteral("FACTURACION MENSUAL"));
    lineaMonto(impresion, QStringLiteral("    Subtotal   :"), m.base);
    lineaMonto(impresion, QStringLiteral("    IVA ") + p + QStringLiteral("     :"), m.iva);
    lineaMonto(impresion, QStringLiteral("    Descuentos :"), m.descuentos);
    lineaAjuste(impresion, QStringLiteral("    AJUSTE PESO:"), m.ajuste);
    lineaMonto(impresion, QStringLiteral("    Total      :"), m.total);
    impresion.linea(QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('-')));
    lineaMonto(impresion, QStringLiteral("Neto           :"), neto);
    impresion.linea();
    return neto;
}

void escribirTotalesDia(ImpresionTexto& impresion, const QString& p,
                        const QString& etiquetaIvaAdicional, const SumaFacturas& t,
                        const RangoFacturas& rango) {
    const Dinero facturado = t.neto;
    impresion.linea();
    lineaMonto(impresion, QStringLiteral("SUBTOTAL       :"), t.base);
    lineaMonto(impresion, QStringLiteral("TOTAL IVA ") + p + QStringLiteral("   :"), t.iva);
    lineaMonto(impresion, QStringLiteral("ADICIONALES    :"), t.baseAdicional);
    lineaMonto(impresion, etiquetaIvaAdicional, t.ivaAdicional);
    lineaMonto(impresion, QStringLiteral("TOTAL DESCUENTO:"), t.descuentos);
    lineaAjuste(impresion, QStringLiteral("AJUSTE AL PESO :"), t.ajuste);
    lineaMonto(impresion, QStringLiteral("TOTAL FACTURADO:"), facturado);
    impresion.linea(QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('=')));
    lineaMonto(impresion, QStringLiteral("TOTAL NETO CAJA:"), facturado);
    impresion.linea();
    impresion.linea(QStringLiteral("FORMA DE PAGO: EFECTIVO ") + CampoMontoCorto(facturado));
    impresion.linea(QStringLiteral("FACTURADO DESDE "));
    impresion.linea(rango.desde + QStringLiteral(" AL ") + rango.hasta);
}

} // namespace est
