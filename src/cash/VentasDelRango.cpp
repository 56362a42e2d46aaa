#include "cash/VentasDelRango.h"

#include "cash/TextoCaja.h"
#include "core/db/Conexion.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace est {

namespace {

// Vehicle id -> vehicle type id, and type id -> type: a lookup per invoice in memory costs far
// less than joining every invoice to both tables in the engine.
struct Catalogos {
    QHash<qlonglong, qlonglong> tipoDeVehiculo;
    QHash<qlonglong, VentasDelRango::Tipo> tipos;
    QHash<qlonglong, VentasDelRango::Cajero> cajeros;
};

Catalogos leerCatalogos(db::Transaccion& t) {
    Catalogos c;
    t.recorrer(QStringLiteral("SELECT VEHID, TIPVEHID FROM VEHICULO"), {}, [&](const db::Fila& f) {
        c.tipoDeVehiculo.insert(f.valor(0).toLongLong(), f.valor(1).toLongLong());
        return true;
    });
    t.recorrer(QStringLiteral("SELECT TIPVEHID, CODTIPO, DESCRIP FROM TIPOVEHI"), {},
               [&](const db::Fila& f) {
                   c.tipos.insert(f.valor(0).toLongLong(), {f.texto(1), f.texto(2)});
                   return true;
               });
    t.recorrer(QStringLiteral("SELECT CAJEROID, CODIGO, NOMBRE FROM CAJERO"), {},
               [&](const db::Fila& f) {
                   c.cajeros.insert(f.valor(0).toLongLong(), {f.texto(1), f.texto(2), {}, {}});
                   return true;
               });
    return c;
}

// Invoice numbers of one prefix grow in width only when they outgrow it: the narrower is the
// lower, and within a width the text order is the number order.
bool menorNumero(const QString& a, const QString& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

QString sinEspaciosFinales(QString s) {
    while (s.endsWith(QLatin1Char(' '))) {
        s.chop(1);
    }
    return s;
}

} // namespace

VentasDelRango sumarVentasDelRango(db::Transaccion& lectura, const QDate& desde, const QDate& hasta,
                                   const OpcionesVentasDelRango& opciones) {
    const Catalogos catalogos = leerCatalogos(lectura);
    VentasDelRango v;
    // Positions of the columns below.
    enum { kVehiculo, kCajero, kTipo, kPrefijo, kCons, kTotal, kDescu, kAdicional, kBase, kIva };
    const QString sql =
        QStringLiteral("SELECT H.VEHID, ") + sqlCajeroAtribuido() +
        QStringLiteral(", H.TIPO, H.CODPREFIJO, H.CONS, H.TOTAL, H.DESCU, H.TOTADICIONAL, ") +
        sqlSubtotalFactura() + QStringLiteral(", ") + sqlIvaFactura() +
        QStringLiteral(" FROM HISTOMOV H JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                       "WHERE V.FECHAVEN BETWEEN ? AND ?");
    // The list is sorted here: sorting whole rows in the engine cost more than reading them.
    struct Detalle {
        QString prefijo, cons;
        double neto;
        bool mensual;
    };
    std::vector<Detalle> detalle;
    // Sums by type id and cashier id during the pass; ordered by code and id once at the end.
    QHash<qlonglong, VentasDelRango::Tipo> sumasTipo;
    QHash<qlonglong, VentasDelRango::Cajero> sumasCajero;
    lectura.recorrer(sql, {desde, hasta}, [&](const db::Fila& f) {
        const bool mensual = f.valor(kTipo).toString() == QLatin1String("S");
        const double total = f.valor(kTotal).toDouble();
        const double descuento = f.valor(kDescu).toDouble();
        const double adicional = f.valor(kAdicional).toDouble();
        const double base = f.valor(kBase).toDouble();
        const double iva = f.valor(kIva).toDouble();

        if (!(mensual && opciones.tiposSoloDiarias)) {
            const auto tipo = catalogos.tipoDeVehiculo.constFind(f.valor(kVehiculo).toLongLong());
            auto suma = sumasTipo.end();
            if (tipo != catalogos.tipoDeVehiculo.cend()) {
                suma = sumasTipo.find(*tipo);
                // A vehicle whose type no longer exists counts in no type, as a join drops it.
                if (suma == sumasTipo.end()) {
                    if (const auto datos = catalogos.tipos.constFind(*tipo);
                        datos != catalogos.tipos.cend()) {
                        suma = sumasTipo.insert(*tipo, *datos);
                    }
                }
            }
            if (suma != sumasTipo.end()) {
                suma->base += base;
                suma->iva += iva;
                suma->adicional += adicional;
                suma->descuentos += descuento;
            }
        }

        const qlonglong idCajero = f.valor(kCajero).toLongLong();
        auto cajero = sumasCajero.find(idCajero);
        if (cajero == sumasCajero.end()) {
            const auto datos = catalogos.cajeros.constFind(idCajero);
            if (datos != catalogos.cajeros.cend()) {
                cajero = sumasCajero.insert(idCajero, *datos);
            }
        }
        if (cajero != sumasCajero.end()) {
            if (mensual) {
                CifrasMensuales& m = cajero->mensual;
                m.subtotal += base;
                m.iva += iva;
                m.descuentos += descuento;
                m.total += total;
            } else {
                CifrasDiarias& d = cajero->diario;
                d.subtotal += base;
                d.iva += iva;
                d.adicional += adicional;
                d.descuentos += descuento;
                d.total += total;
            }
        }

        if (mensual) {
            v.hayMensuales = true;
            v.mensual.subtotal += base;
            v.mensual.iva += iva;
            v.mensual.descuentos += descuento;
            v.mensual.total += total;
        }

        const QString prefijo = f.texto(kPrefijo);
        const QString cons = f.texto(kCons);
        if (total > 0 && f.valor(kCons).isValid() &&
            (prefijo == opciones.prefijo || sinEspaciosFinales(prefijo) == opciones.prefijo)) {
            if (!v.numeros.hay || menorNumero(cons, v.numeros.desde)) {
                v.numeros.desde = cons;
            }
            if (!v.numeros.hay || menorNumero(v.numeros.hasta, cons)) {
                v.numeros.hasta = cons;
            }
            v.numeros.hay = true;
        }
        if (opciones.conDetalle) {
            // A monthly invoice stores TOTAL before its discount, a daily one after it.
            detalle.push_back({prefijo, cons, mensual ? total - descuento : total, mensual});
        }
        return true;
    });
    for (auto it = sumasTipo.cbegin(); it != sumasTipo.cend(); ++it) {
        v.tipos.emplace(it->codigo, *it);
    }
    for (auto it = sumasCajero.cbegin(); it != sumasCajero.cend(); ++it) {
        v.cajeros.emplace(it.key(), *it);
    }
    // By prefix, then by number: width first, as numbers widen when they outgrow it.
    std::sort(detalle.begin(), detalle.end(), [](const Detalle& a, const Detalle& b) {
        const int c = a.prefijo.compare(b.prefijo);
        return c != 0 ? c < 0 : menorNumero(a.cons, b.cons);
    });
    // A lot charges a few dozen distinct amounts: each is formatted once.
    QHash<double, QString> montos;
    v.detalle.reserve(static_cast<qsizetype>(detalle.size()));
    for (const Detalle& d : detalle) {
        auto monto = montos.constFind(d.neto);
        if (monto == montos.cend()) {
            monto = montos.insert(d.neto, CampoMonto(d.neto));
        }
        v.detalle << d.prefijo + d.cons + QStringLiteral(" : ") + *monto + QLatin1Char(' ') +
                         (d.mensual ? QStringLiteral("FM") : QStringLiteral("FD"));
    }
    return v;
}

} // namespace est
