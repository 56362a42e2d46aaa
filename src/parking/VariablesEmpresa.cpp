#include "VariablesEmpresa.h"

#include "Varios.h"

#include <QHash>

namespace est {

QVariant variableEmpresa(const Varios& varios, const QString& nombre) {
    static const QHash<QString, QString> claves = {
        {QStringLiteral("nomempresa"), QStringLiteral("GEmpresa")},
        {QStringLiteral("replegal"), QStringLiteral("GRepLegal")},
        {QStringLiteral("nitresp"), QStringLiteral("GNit")},
        {QStringLiteral("linuno"), QStringLiteral("GElinuno")},
        {QStringLiteral("lindos"), QStringLiteral("GElindos")},
        {QStringLiteral("lintres"), QStringLiteral("GElintres")},
        {QStringLiteral("lincuatro"), QStringLiteral("GElincuatro")},
        {QStringLiteral("lincinco"), QStringLiteral("GElincinco")},
        {QStringLiteral("linseis"), QStringLiteral("GElinseis")},
        {QStringLiteral("plinuno"), QStringLiteral("GPlinuno")},
        {QStringLiteral("plindos"), QStringLiteral("GPlindos")},
        {QStringLiteral("plintres"), QStringLiteral("GPlintres")},
        {QStringLiteral("plincuatro"), QStringLiteral("GPlincuatro")},
        {QStringLiteral("plincinco"), QStringLiteral("GPlincinco")},
        {QStringLiteral("plinseis"), QStringLiteral("GPlinseis")},
        {QStringLiteral("porciva"), QStringLiteral("GPorciva")},
        {QStringLiteral("vseradi"), QStringLiteral("GNomServAdc")},
    };
    const auto it = claves.constFind(nombre.toLower());
    return it == claves.constEnd() ? QVariant() : QVariant(varios.LeerVarios(*it));
}

} // namespace est
