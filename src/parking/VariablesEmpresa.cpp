#include "parking/VariablesEmpresa.h"

#include "core/ajustes/Ajustes.h"

#include <QHash>

namespace est {

QVariant variableEmpresa(Ajustes& ajustes, const QString& nombre) {
    static const QHash<QString, const DescriptorAjuste*> ajustesDe = {
        {QStringLiteral("nomempresa"), &Ajuste::Empresa.d},
        {QStringLiteral("replegal"), &Ajuste::RepresentanteLegal.d},
        {QStringLiteral("nitresp"), &Ajuste::Nit.d},
        {QStringLiteral("linuno"), &Ajuste::EncabezadoUno.d},
        {QStringLiteral("lindos"), &Ajuste::EncabezadoDos.d},
        {QStringLiteral("lintres"), &Ajuste::EncabezadoTres.d},
        {QStringLiteral("lincuatro"), &Ajuste::EncabezadoCuatro.d},
        {QStringLiteral("lincinco"), &Ajuste::EncabezadoCinco.d},
        {QStringLiteral("linseis"), &Ajuste::EncabezadoSeis.d},
        {QStringLiteral("plinuno"), &Ajuste::PieUno.d},
        {QStringLiteral("plindos"), &Ajuste::PieDos.d},
        {QStringLiteral("plintres"), &Ajuste::PieTres.d},
        {QStringLiteral("plincuatro"), &Ajuste::PieCuatro.d},
        {QStringLiteral("plincinco"), &Ajuste::PieCinco.d},
        {QStringLiteral("plinseis"), &Ajuste::PieSeis.d},
        {QStringLiteral("porciva"), &Ajuste::PorcentajeIva.d},
        {QStringLiteral("vseradi"), &Ajuste::NombreServicioAdicional.d},
    };
    const auto it = ajustesDe.constFind(nombre.toLower());
    return it == ajustesDe.constEnd() ? QVariant() : QVariant(ajustes.LeerVarios(**it));
}

} // namespace est
