#include "parking/Placas.h"

#include "core/comun/Avisos.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace est {

namespace {

struct Forma {
    FormaPlaca forma;
    const char* patron;
    const char* nombre;
};

const std::array<Forma, 9> kFormas{{
    {FormaPlaca::Automovil, "^[A-Z]{3}[0-9]{3}$", "automóvil"},
    {FormaPlaca::Motocicleta, "^[A-Z]{3}[0-9]{2}[A-Z]$", "motocicleta"},
    {FormaPlaca::MotocicletaAntigua, "^[A-Z]{3}[0-9]{2}$", "motocicleta antigua"},
    {FormaPlaca::Motocarro, "^[0-9]{3}[A-Z]{3}$", "motocarro"},
    {FormaPlaca::Remolque, "^R[0-9]{5}$", "remolque"},
    {FormaPlaca::Semirremolque, "^S[0-9]{5}$", "semirremolque"},
    {FormaPlaca::Diplomatica, "^(CD|CC|OI|AT)[0-9]{4}$", "diplomática"},
    // red plates of special and free-transit cargo: T and four digits
    {FormaPlaca::CargaEspecial, "^T[0-9]{4}$", "carga especial"},
    // self-propelled construction machinery registered for the road: MC and six digits
    {FormaPlaca::Maquinaria, "^MC[0-9]{6}$", "maquinaria de construcción"},
}};

// Characters read for one another on a plate, in both directions.
constexpr std::pair<char, char> kConfundibles[] = {{'O', '0'}, {'I', '1'}, {'B', '8'},
                                                   {'S', '5'}, {'Z', '2'}, {'G', '6'}};

QChar pareja(QChar c) {
    for (const auto& [a, b] : kConfundibles) {
        if (c == QLatin1Char(a)) {
            return QLatin1Char(b);
        }
        if (c == QLatin1Char(b)) {
            return QLatin1Char(a);
        }
    }
    return {};
}

} // namespace

FormaPlaca formaPlaca(const QString& placa) {
    static const auto expresiones = [] {
        std::array<QRegularExpression, kFormas.size()> r;
        for (std::size_t i = 0; i < kFormas.size(); ++i) {
            r[i] = QRegularExpression(QLatin1String(kFormas[i].patron));
        }
        return r;
    }();
    QString limpia = placa.toUpper();
    limpia.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    for (std::size_t i = 0; i < kFormas.size(); ++i) {
        if (expresiones[i].match(limpia).hasMatch()) {
            return kFormas[i].forma;
        }
    }
    return FormaPlaca::Desconocida;
}

QString nombreFormaPlaca(FormaPlaca forma) {
    for (const auto& f : kFormas) {
        if (f.forma == forma) {
            return QString::fromUtf8(f.nombre);
        }
    }
    return {};
}

QStringList placasParecidas(const QString& placa) {
    QStringList lista;
    const auto agregar = [&](const QString& p) {
        if (p != placa && !lista.contains(p)) {
            lista.append(p);
        }
    };
    for (qsizetype i = 0; i < placa.size(); ++i) {
        if (const QChar otra = pareja(placa[i]); !otra.isNull()) {
            QString p = placa;
            p[i] = otra;
            agregar(p);
        }
    }
    for (qsizetype i = 0; i + 1 < placa.size(); ++i) {
        QString p = placa;
        std::swap(p[i], p[i + 1]);
        agregar(p);
    }
    return lista;
}

bool sonParecidas(const QString& a, const QString& b) {
    return placasParecidas(a).contains(b);
}

QStringList parecidasDentro(db::Conexion& c, const QString& placa) {
    const QStringList candidatas = placasParecidas(placa);
    if (candidatas.isEmpty()) {
        return {};
    }
    // One marker per candidate (at most 15 for a plate of 8 characters); each text is prepared
    // once and kept by the connection.
    QStringList marcas;
    db::Parametros valores;
    for (const QString& p : candidatas) {
        marcas.append(QStringLiteral("?"));
        valores.append(p);
    }
    QStringList dentro;
    c.recorrer(QStringLiteral("SELECT V.PLACA FROM VEHICULO V WHERE V.PLACA IN (%1) AND "
                              "EXISTS (SELECT 1 FROM MOVIMIENTO M WHERE M.VEHID = V.VEHID AND "
                              "M.FACSERADI <> '')")
                   .arg(marcas.join(QStringLiteral(", "))),
               valores, [&](const db::Fila& f) {
                   dentro.append(f.texto(0));
                   return true;
               });
    QStringList ordenadas;
    for (const QString& p : candidatas) {
        if (dentro.contains(p)) {
            ordenadas.append(p);
        }
    }
    return ordenadas;
}

bool RevisionPlacas::aceptaForma(const QString& placa) {
    if (!global_.ajustes().get(Ajuste::ConfirmaPlacaRara) ||
        formaPlaca(placa) != FormaPlaca::Desconocida) {
        return true;
    }
    return global_.avisos().confirmar(
        QStringLiteral("La placa %1 no tiene la forma de una placa colombiana (ABC123, ABC12D, "
                       "ABC12, 123ABC, R12345, S12345, CD1234, T1234).\n¿Registrar la entrada?")
            .arg(placa),
        QStringLiteral("Confirme"), Respuesta::No);
}

std::optional<QString> RevisionPlacas::parecidaElegida(const QString& placa) {
    if (placa.isEmpty() || !global_.ajustes().get(Ajuste::BuscaPlacaParecida)) {
        return std::nullopt;
    }
    for (const QString& gemela : parecidasDentro(global_.conexion(), placa)) {
        if (global_.avisos().confirmar(
                QStringLiteral("La placa %1 no está dentro del estacionadero, pero sí la placa "
                               "%2, muy parecida.\n¿Es el vehículo de placa %2?")
                    .arg(placa, gemela),
                QStringLiteral("Confirme"))) {
            return gemela;
        }
    }
    return std::nullopt;
}

} // namespace est
