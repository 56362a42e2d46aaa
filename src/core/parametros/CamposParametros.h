#pragma once

#include "core/ajustes/Ajuste.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The controls of the general parameters window: which setting each one edits, in what form,
// the hint it shows and where Return takes the operator. The window builds its controls from
// this table and finds them by these names.
namespace est::parametros {

enum class Forma {
    Texto, // a line of text, stored as typed
    Lista, // a fixed list; the index of the choice is stored ("0", "1", ...)
    Marca, // a check box, stored "S" or "N"
};

struct Campo {
    QString control; // object name of the control
    // The setting it edits; null for the counter (its key depends on the prefix) and for
    // controls that store nothing.
    const DescriptorAjuste* ajuste = nullptr;
    Forma forma = Forma::Texto;
    int largo = 0;           // most characters a text takes
    bool mayusculas = false; // text is turned to upper case as it is typed
    QStringList opciones;    // the choices of a list
};

// The names of the six header and footer lines: "EdELinUno" ... "EdELinSeis".
inline constexpr const char* kLineas[] = {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis"};

// Every control, page by page.
const std::vector<Campo>& campos();
// The control by name; nullptr when there is none.
const Campo* campo(const QString& control);

// The text as the control keeps it: upper case when its form says so, cut to its length.
QString normalizar(const Campo& c, const QString& texto);

// The hint of the status line while the control has the focus; empty when it has none.
QString pista(const QString& control);

// Where Return or Enter takes the focus from a control: the next control of the order, or
// "BtnAceptar" after the last one; empty when Return does nothing there. `habilitado` tells
// whether a control can take the focus now; a disabled one is passed over.
QString siguiente(const QString& control, const std::function<bool(const QString&)>& habilitado);

} // namespace est::parametros
