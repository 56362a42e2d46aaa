#include "core/ajustes/LimitesVarios.h"

#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"

#include <QDate>
#include <cmath>

namespace est::limites {

const DescriptorAjuste* limiteDe(const QString& clave) {
    for (const DescriptorAjuste* d : Ajuste::todos()) {
        if (d->conRango && clave.compare(d->nombre(), Qt::CaseInsensitive) == 0) {
            return d;
        }
    }
    return nullptr;
}

std::optional<QString> valorNoAdmitido(const QString& clave, const QString& valor, Rigor rigor) {
    const QString texto = valor.trimmed();
    // The operating day dates the sales of every entry and exit: only a real date.
    if (clave.compare(Ajuste::DiaOperativo.d.nombre(), Qt::CaseInsensitive) == 0 &&
        !texto.isEmpty() && !QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid()) {
        return QStringLiteral("El valor \"%1\" no es válido para %2: debe ser una fecha "
                              "dd/mm/aaaa")
            .arg(texto.left(20), Ajuste::DiaOperativo.d.nombre());
    }
    const DescriptorAjuste* l = limiteDe(clave);
    if (!l || texto.isEmpty()) {
        return std::nullopt;
    }
    const bool entero = l->tipo == TipoAjuste::Entero;
    bool esNumero = false;
    const double n = texto.toDouble(&esNumero);
    const bool enRango = std::isfinite(n) && n >= l->minimo && n <= l->maximo;
    const bool admitido = rigor == Rigor::SoloNumeros
                              ? !esNumero || enRango
                              : esNumero && enRango && (!entero || n == std::floor(n));
    if (admitido) {
        return std::nullopt;
    }
    return QStringLiteral("El valor \"%1\" no es válido para %2: debe ser un número %3entre %4 "
                          "y %5")
        .arg(texto.left(20), l->nombre(), entero ? QStringLiteral("entero ") : QString(),
             QString::number(l->minimo, 'f', 0), QString::number(l->maximo, 'f', 0));
}

QString valorUtil(const QString& clave, const QString& valor, Avisos* avisos) {
    const auto motivo = valorNoAdmitido(clave, valor);
    if (!motivo) {
        return valor;
    }
    const QString porDefecto = limiteDe(clave)->valorPorDefecto();
    const QString texto = *motivo + QStringLiteral(". Se usa ") +
                          (porDefecto.isEmpty() ? QStringLiteral("un valor vacío") : porDefecto);
    avisarRevertido(texto, avisos);
    return porDefecto;
}

void avisarRevertido(const QString& texto, Avisos* avisos) {
    if (avisos) {
        avisos->advertencia(texto);
        return;
    }
    // Read where no operator is told (a timer, a report): only the log keeps it.
    bitacora::advertencia(texto);
}

} // namespace est::limites
