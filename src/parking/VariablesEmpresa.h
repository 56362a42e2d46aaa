#pragma once

#include <QString>
#include <QVariant>

namespace est {

class Ajustes;

// The template variables that come straight from the settings: nomempresa, replegal, nitresp,
// linuno..linseis (header), plinuno..plinseis (footer), porciva and vseradi. An invalid
// QVariant for any other name.
QVariant variableEmpresa(Ajustes& ajustes, const QString& nombre);

} // namespace est
