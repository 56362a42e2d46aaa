#pragma once

#include "report/ConjuntoDatos.h"
#include "report/Documento.h"
#include "report/Expresiones.h"

#include <QDateTime>
#include <QHash>
#include <functional>

namespace est::report {

// Answers a variable of the template; an invalid QVariant when the name has no value.
using FuenteVariables = std::function<QVariant(const QString& nombre)>;

// A detail dataset's rows are those whose `campoDetalle` equals the master's `campoMaestro`.
struct Relacion {
    QString campoDetalle;
    QString maestro;
    QString campoMaestro;
};

struct EntradaMaquetado {
    const Plantilla* plantilla = nullptr;
    const QHash<QString, ConjuntoDatos>* datos = nullptr; // by lower-case name
    const QHash<QString, Relacion>* relaciones = nullptr; // by lower-case detail name
    FuenteVariables variables;
    QDateTime momento; // [Date] and [Time]
};

// Lays the bands of a template out on pages: title, page header and footer on every page,
// column header, group headers and footers when a group's condition changes, master rows with
// their detail rows, footer and summary; a band that does not fit starts a new page.
// Objects keep the lifetime of the template.
Documento maquetar(const EntradaMaquetado& entrada, QStringList* avisos = nullptr);

// The marker left for [TotalPages#] until the page count is known.
inline const QString kMarcaTotalPaginas = QStringLiteral("\uE000TP\uE000");

} // namespace est::report
