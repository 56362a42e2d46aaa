#pragma once

#include <QString>
#include <QVariant>

namespace est {

class Varios;

// The template variables that come straight from the settings: nomempresa, replegal, nitresp,
// linuno..linseis (header), plinuno..plinseis (footer), porciva and vseradi. An invalid
// QVariant for any other name.
QVariant variableEmpresa(const Varios& varios, const QString& nombre);

} // namespace est
