#include "cash/ConteoEfectivo.h"

#include "cash/PesosEscritos.h"
#include "core/comun/Lib.h"
#include "core/comun/Validacion.h"

#include <QRegularExpression>

namespace est {

namespace {

QString pesosConMiles(qint64 pesos) {
    return lib::FormatearNumero(static_cast<double>(pesos), QStringLiteral("#,##0"));
}

// The denomination of `pesos` of the form the suffix asks for: "M" coin, "B" bill, none the
// bill when there is one (only 1,000 has both).
const Denominacion* buscar(qint64 pesos, QChar sufijo) {
    const Denominacion* hallada = nullptr;
    for (const Denominacion& d : denominaciones()) {
        if (d.pesos != pesos) {
            continue;
        }
        if ((sufijo == QLatin1Char('M') && !d.moneda) || (sufijo == QLatin1Char('B') && d.moneda)) {
            continue;
        }
        if (!hallada || (hallada->moneda && !d.moneda)) {
            hallada = &d;
        }
    }
    return hallada;
}

LecturaConteo error(QString mensaje) {
    return {std::nullopt, std::move(mensaje)};
}

} // namespace

const std::array<Denominacion, kDenominaciones>& denominaciones() {
    static const std::array<Denominacion, kDenominaciones> tabla{{
        {100000, false, "B100000"},
        {50000, false, "B50000"},
        {20000, false, "B20000"},
        {10000, false, "B10000"},
        {5000, false, "B5000"},
        {2000, false, "B2000"},
        {1000, false, "B1000"},
        {1000, true, "M1000"},
        {500, true, "M500"},
        {200, true, "M200"},
        {100, true, "M100"},
        {50, true, "M50"},
    }};
    return tabla;
}

QString nombreDenominacion(const Denominacion& d) {
    return (d.moneda ? QStringLiteral("Moneda ") : QStringLiteral("Billete ")) +
           pesosConMiles(d.pesos);
}

Dinero ConteoEfectivo::total() const {
    Dinero suma;
    for (std::size_t i = 0; i < kDenominaciones; ++i) {
        suma += subtotal(i);
    }
    return suma;
}

LecturaConteo leerConteo(const QString& texto) {
    static const QRegularExpression separadores(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression item(QStringLiteral("^([0-9][0-9.]*)([BM]?)[X*]([0-9]+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList items;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        const QString util = linea.section(QLatin1Char('#'), 0, 0);
        items += util.split(separadores, Qt::SkipEmptyParts);
    }
    if (items.isEmpty()) {
        return error(QStringLiteral("El conteo de efectivo está vacío: escriba "
                                    "DENOMINACIONxCANTIDAD, por ejemplo 50000x3,500x12"));
    }
    ConteoEfectivo conteo;
    std::array<bool, kDenominaciones> vistas{};
    for (const QString& t : items) {
        const auto m = item.match(t);
        if (!m.hasMatch()) {
            return error(QStringLiteral("Conteo de efectivo no válido: \"%1\"; escriba "
                                        "DENOMINACIONxCANTIDAD, por ejemplo 50000x3")
                             .arg(t));
        }
        // The denomination is written as any amount is (dots only before groups of three).
        const LecturaPesos valor = leerPesos(m.captured(1), QStringLiteral("la denominación"));
        if (!valor.monto) {
            return error(valor.error + QStringLiteral(" en \"%1\"").arg(t));
        }
        const Dinero monto = *valor.monto;
        const QString letra = m.captured(2).toUpper();
        const QChar sufijo = letra.isEmpty() ? QChar() : letra.front();
        const Denominacion* d =
            monto.enCentavos() % 100 == 0 ? buscar(monto.enCentavos() / 100, sufijo) : nullptr;
        if (!d) {
            return error(QStringLiteral("No hay billete ni moneda de \"%1\" pesos en \"%2\"; "
                                        "las denominaciones son 100000, 50000, 20000, 10000, "
                                        "5000, 2000, 1000 (billete), 1000M (moneda), 500, 200, "
                                        "100 y 50")
                             .arg(m.captured(1) + m.captured(2), t));
        }
        const auto i = static_cast<std::size_t>(d - denominaciones().data());
        if (vistas[i]) {
            return error(QStringLiteral("%1 aparece dos veces en el conteo de efectivo")
                             .arg(nombreDenominacion(*d)));
        }
        vistas[i] = true;
        const QString cantidad = m.captured(3);
        const qint64 n = cantidad.size() <= 9 ? cantidad.toLongLong() : kCantidadMaxima + 1;
        if (n > kCantidadMaxima) {
            return error(
                QStringLiteral("La cantidad de %1 (%2) supera %3 piezas")
                    .arg(nombreDenominacion(*d), cantidad, pesosConMiles(kCantidadMaxima)));
        }
        conteo.cantidades[i] = n;
    }
    if (auto e =
            validacion::monto(conteo.total().aDouble(), QStringLiteral("el efectivo contado"))) {
        return error(*e);
    }
    return {conteo, {}};
}

LecturaBase leerBaseCaja(const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        return {Dinero(), {}};
    }
    const QString que = QStringLiteral("la base de caja");
    const LecturaPesos lectura = leerPesos(texto, que);
    if (!lectura.monto) {
        return {std::nullopt, lectura.error};
    }
    if (auto e = validacion::monto(lectura.monto->aDouble(), que)) {
        return {std::nullopt, *e};
    }
    return {lectura.monto, {}};
}

QString textoConteo(const ConteoEfectivo& conteo) {
    QStringList items;
    for (std::size_t i = 0; i < kDenominaciones; ++i) {
        if (conteo.cantidades[i] == 0) {
            continue;
        }
        const Denominacion& d = denominaciones()[i];
        // Only the 1,000 coin needs its suffix: every other value has one form.
        items << QString::number(d.pesos) +
                     (d.moneda && d.pesos == 1000 ? QStringLiteral("M") : QString()) +
                     QLatin1Char('x') + QString::number(conteo.cantidades[i]);
    }
    return items.join(QLatin1Char(','));
}

QString resultadoCuadre(Dinero diferencia) {
    if (diferencia > Dinero()) {
        return QStringLiteral("SOBRANTE");
    }
    if (diferencia < Dinero()) {
        return QStringLiteral("FALTANTE");
    }
    return QStringLiteral("SIN DIFERENCIA");
}

} // namespace est
