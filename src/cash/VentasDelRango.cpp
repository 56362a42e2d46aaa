#include "cash/VentasDelRango.h"

#include "cash/TextoCaja.h"
#include "core/db/Conexion.h"
#include "core/db/Texto1252.h"
#include "parking/ImpresionTexto.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

namespace est {

namespace {

// Vehicle id -> vehicle type id. Vehicle ids come from a generator, so they are few and dense:
// a table indexed by id answers each of a year's invoices with one read, where a hash missed the
// processor's cache on almost every invoice. Ids far beyond the count of vehicles (or negative)
// go to a hash instead, so that no id makes the table huge.
class TipoDeVehiculo {
public:
    static constexpr qlonglong kSinVehiculo = -1;

    void leer(db::Transaccion& t) {
        std::vector<std::pair<qlonglong, qlonglong>> pares;
        qlonglong mayor = 0;
        t.recorrerEnSitio(QStringLiteral("SELECT VEHID, TIPVEHID FROM VEHICULO"), {},
                          [&](const db::FilaCruda& f) {
                              pares.emplace_back(f.entero(0), f.entero(1));
                              mayor = std::max(mayor, f.entero(0));
                              return true;
                          });
        const auto cuantos = static_cast<qlonglong>(pares.size());
        const qlonglong limite = 4 * cuantos + 1024;
        tabla_.assign(static_cast<std::size_t>(std::min(mayor, limite) + 1), kSinVehiculo);
        for (const auto& [vehiculo, tipo] : pares) {
            if (vehiculo >= 0 && vehiculo <= limite) {
                tabla_[static_cast<std::size_t>(vehiculo)] = tipo;
            } else {
                otros_.insert(vehiculo, tipo);
            }
        }
    }
    // kSinVehiculo for a vehicle that does not exist (type ids, from a generator too, are
    // positive).
    qlonglong tipo(qlonglong vehiculo) const {
        if (vehiculo >= 0 && static_cast<std::size_t>(vehiculo) < tabla_.size()) {
            return tabla_[static_cast<std::size_t>(vehiculo)];
        }
        return otros_.value(vehiculo, kSinVehiculo);
    }

private:
    std::vector<qlonglong> tabla_;
    QHash<qlonglong, qlonglong> otros_;
};

// Type id -> type, cashier id -> cashier: a lookup per invoice in memory costs far less than
// joining every invoice to the vehicles, types and cashiers in the engine.
struct Catalogos {
    TipoDeVehiculo tipoDeVehiculo;
    QHash<qlonglong, VentasDelRango::Tipo> tipos;
    QHash<qlonglong, VentasDelRango::Cajero> cajeros;
};

Catalogos leerCatalogos(db::Transaccion& t) {
    Catalogos c;
    c.tipoDeVehiculo.leer(t);
    t.recorrer(QStringLiteral("SELECT TIPVEHID, CODTIPO, DESCRIP FROM TIPOVEHI"), {},
               [&](const db::Fila& f) {
                   c.tipos.insert(f.valor(0).toLongLong(), {f.texto(1), f.texto(2), {}});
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
bool menorNumero(QStringView a, QStringView b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

QStringView sinEspaciosFinales(QStringView s) {
    while (s.endsWith(QLatin1Char(' '))) {
        s.chop(1);
    }
    return s;
}

// The distinct prefixes met in the pass, each decoded once.
class Prefijos {
public:
    explicit Prefijos(QString buscado) : buscado_(std::move(buscado)) {}

    int indice(QByteArrayView bytes) {
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            if (bytes_[i] == bytes) {
                return static_cast<int>(i);
            }
        }
        bytes_.emplace_back(bytes.toByteArray());
        const QString texto = db::desdeWindows1252(bytes_.back());
        textos_ << texto;
        delBuscado_.push_back(texto == buscado_ || sinEspaciosFinales(texto) == buscado_);
        return static_cast<int>(bytes_.size() - 1);
    }
    bool esBuscado(int i) const { return delBuscado_[static_cast<std::size_t>(i)]; }
    const QStringList& textos() const { return textos_; }

private:
    QString buscado_;
    std::vector<QByteArray> bytes_;
    QStringList textos_;
    std::vector<bool> delBuscado_;
};

} // namespace

VentasDelRango sumarVentasDelRango(db::Transaccion& lectura, const QDate& desde, const QDate& hasta,
                                   const OpcionesVentasDelRango& opciones) {
    const Catalogos catalogos = leerCatalogos(lectura);
    VentasDelRango v;
    // Positions of the columns below; the invoice's amounts from kMontos on.
    enum { kVehiculo, kCajero, kPrefijo, kCons, kMontos };
    const QString sql = QStringLiteral("SELECT H.VEHID, ") + sqlCajeroAtribuido() +
                        QStringLiteral(", H.CODPREFIJO, H.CONS, ") + sqlMontosFactura() +
                        QStringLiteral(" FROM HISTOMOV H JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                                       "WHERE V.FECHAVEN BETWEEN ? AND ?");
    Prefijos prefijos(opciones.prefijo);
    // The lowest and highest number of the billing prefix, where they lie in v.consecutivos.
    struct Numero {
        qsizetype inicio = 0, largo = 0;
    };
    Numero menor, mayor;
    const auto numero = [&](const Numero& n) {
        return QStringView(v.consecutivos).mid(n.inicio, n.largo);
    };
    // Sums by type id and cashier id during the pass; ordered by code and id once at the end.
    QHash<qlonglong, VentasDelRango::Tipo> sumasTipo;
    QHash<qlonglong, VentasDelRango::Cajero> sumasCajero;
    // Rows are read where the engine leaves them: no value of a year's invoices is copied
    // into a string of its own.
    lectura.recorrerEnSitio(sql, {desde, hasta}, [&](const db::FilaCruda& f) {
        // Each invoice to the cent, as its documents state it, then added up exactly.
        const MontosFactura montos = montosFactura(f, kMontos);
        const bool mensual = montos.mensual;
        v.todas.sumar(montos);

        if (!(mensual && opciones.tiposSoloDiarias)) {
            const qlonglong tipo = catalogos.tipoDeVehiculo.tipo(f.entero(kVehiculo));
            auto suma = sumasTipo.end();
            if (tipo != TipoDeVehiculo::kSinVehiculo) {
                suma = sumasTipo.find(tipo);
                // A vehicle whose type no longer exists counts in no type, as a join drops it.
                if (suma == sumasTipo.end()) {
                    if (const auto datos = catalogos.tipos.constFind(tipo);
                        datos != catalogos.tipos.cend()) {
                        suma = sumasTipo.insert(tipo, *datos);
                    }
                }
            }
            if (suma != sumasTipo.end()) {
                suma->suma.sumar(montos);
            }
        }

        const qlonglong idCajero = f.entero(kCajero);
        auto cajero = sumasCajero.find(idCajero);
        if (cajero == sumasCajero.end()) {
            const auto datos = catalogos.cajeros.constFind(idCajero);
            if (datos != catalogos.cajeros.cend()) {
                cajero = sumasCajero.insert(idCajero, *datos);
            }
        }
        if (cajero != sumasCajero.end()) {
            if (mensual) {
                cajero->mensual.sumar(montos);
            } else {
                cajero->diario.sumar(montos);
            }
        }

        if (mensual) {
            v.hayMensuales = true;
            v.mensual.sumar(montos);
        }

        const int prefijo = prefijos.indice(f.bytes(kPrefijo));
        const bool enRango =
            montos.total > Dinero() && !f.esNulo(kCons) && prefijos.esBuscado(prefijo);
        if (!enRango && !opciones.conDetalle) {
            return true;
        }
        const Numero cons{v.consecutivos.size(), f.bytes(kCons).size()};
        db::anexarDesdeWindows1252(v.consecutivos, f.bytes(kCons));
        if (enRango) {
            if (!v.numeros.hay || menorNumero(numero(cons), numero(menor))) {
                menor = cons;
            }
            if (!v.numeros.hay || menorNumero(numero(mayor), numero(cons))) {
                mayor = cons;
            }
            v.numeros.hay = true;
        }
        if (opciones.conDetalle) {
            v.detalle.push_back({montos.neto(), static_cast<quint32>(cons.inicio),
                                 static_cast<quint16>(cons.largo), static_cast<quint16>(prefijo),
                                 mensual});
        }
        return true;
    });
    if (v.numeros.hay) {
        v.numeros.desde = numero(menor).toString();
        v.numeros.hasta = numero(mayor).toString();
    }
    if (!opciones.conDetalle) {
        v.consecutivos.clear(); // held the range's candidates only
    }
    v.prefijos = prefijos.textos();
    for (auto it = sumasTipo.cbegin(); it != sumasTipo.cend(); ++it) {
        v.tipos.emplace(it->codigo, *it);
    }
    for (auto it = sumasCajero.cbegin(); it != sumasCajero.cend(); ++it) {
        v.cajeros.emplace(it.key(), *it);
    }
    // By prefix, then by number: width first, as numbers widen when they outgrow it.
    std::vector<int> rango(static_cast<std::size_t>(v.prefijos.size()));
    {
        std::vector<int> orden(rango.size());
        std::iota(orden.begin(), orden.end(), 0);
        std::sort(orden.begin(), orden.end(),
                  [&](int a, int b) { return v.prefijos[a] < v.prefijos[b]; });
        for (std::size_t i = 0; i < orden.size(); ++i) {
            rango[static_cast<std::size_t>(orden[i])] = static_cast<int>(i);
        }
    }
    const auto antes = [&](const VentasDelRango::Factura& a, const VentasDelRango::Factura& b) {
        const int pa = rango[static_cast<std::size_t>(a.prefijo)];
        const int pb = rango[static_cast<std::size_t>(b.prefijo)];
        return pa != pb ? pa < pb
                        : menorNumero(numero({a.inicio, a.largo}), numero({b.inicio, b.largo}));
    };
    // The engine mostly returns them in that order already: checking costs far less than sorting.
    if (!std::is_sorted(v.detalle.begin(), v.detalle.end(), antes)) {
        std::sort(v.detalle.begin(), v.detalle.end(), antes);
    }
    return v;
}

void escribirDetalle(ImpresionTexto& impresion, const VentasDelRango& v) {
    // A lot charges a few dozen distinct amounts: each is formatted once.
    QHash<qint64, QString> montos;
    // "FE" + number + " : " + 22-column amount + " FD": the room for all the lines at once.
    impresion.reservar(v.consecutivos.size() + static_cast<qsizetype>(v.detalle.size()) * 40);
    QString linea;
    for (const VentasDelRango::Factura& f : v.detalle) {
        auto monto = montos.constFind(f.neto.enCentavos());
        if (monto == montos.cend()) {
            monto = montos.insert(f.neto.enCentavos(), CampoMonto(f.neto));
        }
        linea.resize(0);
        linea += v.prefijos[f.prefijo];
        linea += QStringView(v.consecutivos).mid(f.inicio, f.largo);
        linea += QLatin1String(" : ");
        linea += *monto;
        linea += f.mensual ? QLatin1String(" FM") : QLatin1String(" FD");
        impresion.linea(linea);
    }
}

} // namespace est
