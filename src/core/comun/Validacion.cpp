#include "core/comun/Validacion.h"

#include <cmath>

namespace est::validacion {

namespace {

QString pesos(double v) {
    return QString::number(v, 'f', 2);
}

} // namespace

std::optional<QString> monto(double valor, const QString& nombre, double minimo, double maximo) {
    if (!std::isfinite(valor)) {
        return QStringLiteral("El valor de %1 no es un número válido").arg(nombre);
    }
    if (valor < minimo || valor > maximo) {
        return QStringLiteral("El valor de %1 (%2) debe estar entre %3 y %4")
            .arg(nombre, QString::number(valor, 'g', 12), pesos(minimo), pesos(maximo));
    }
    // Pesos to the cent: a thousandth would be stored and summed as a fraction nobody paid.
    const double centavos = valor * 100;
    if (std::fabs(centavos - std::round(centavos)) > 1e-4) { // far above the rounding error
        return QStringLiteral("El valor de %1 (%2) admite a lo sumo dos decimales")
            .arg(nombre, QString::number(valor, 'g', 12));
    }
    return std::nullopt;
}

std::optional<QString> descuento(double valor, double cobrado) {
    if (auto m = monto(valor, QStringLiteral("el descuento"))) {
        return m;
    }
    if (valor > cobrado) {
        return QStringLiteral("El descuento (%1) no puede superar el valor cobrado (%2)")
            .arg(pesos(valor), pesos(cobrado));
    }
    return std::nullopt;
}

std::optional<QString> recibido(double valor, double aPagar) {
    if (auto m = monto(valor, QStringLiteral("lo recibido"))) {
        return m;
    }
    if (valor < aPagar) {
        return QStringLiteral("Lo recibido (%1) no alcanza a cubrir el valor a pagar (%2)")
            .arg(pesos(valor), pesos(aPagar));
    }
    return std::nullopt;
}

std::optional<QString> estadia(const QDateTime& entrada, const QDateTime& salida, int maximoDias) {
    const QString formato = QStringLiteral("dd/MM/yyyy HH:mm");
    if (!entrada.isValid() || !salida.isValid()) {
        return QStringLiteral("La fecha u hora de entrada o de salida no es válida");
    }
    if (salida < entrada) {
        return QStringLiteral("La salida (%1) es anterior a la entrada (%2)")
            .arg(salida.toString(formato), entrada.toString(formato));
    }
    if (maximoDias > 0 && entrada.secsTo(salida) > qint64(maximoDias) * 86400) {
        return QStringLiteral("La estadía desde %1 hasta %2 supera el máximo de %3 días "
                              "(GMAXDIASESTADIA): revise la fecha y hora, o pida a un "
                              "administrador que la autorice")
            .arg(entrada.toString(formato), salida.toString(formato))
            .arg(maximoDias);
    }
    return std::nullopt;
}

std::optional<QString> contrato(double valor, const QDate& inicio, const QDate& fin) {
    if (auto m = monto(valor, QStringLiteral("el contrato"), 0.01)) {
        return m;
    }
    if (inicio.isValid() && fin.isValid() && inicio.daysTo(fin) > kDiasMaximoContrato) {
        return QStringLiteral("El contrato desde %1 hasta %2 supera el plazo máximo de diez años")
            .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")),
                 fin.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return std::nullopt;
}

std::optional<QString> diaOperativo(const QString& texto, const QDate& hoy) {
    const QDate dia = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid()) {
        return QStringLiteral("\"%1\" no es una fecha válida para el día operativo (dd/mm/aaaa)")
            .arg(texto.left(20));
    }
    if (std::abs(hoy.daysTo(dia)) > kDiasMaximoDiaOperativo) {
        return QStringLiteral("El día operativo %1 está a más de un año de hoy (%2)")
            .arg(texto.trimmed(), hoy.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return std::nullopt;
}

} // namespace est::validacion
