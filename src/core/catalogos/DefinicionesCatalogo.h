#pragma once

#include "core/db/ModeloPaginado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace est {

// FechaIgual: the typed text is a date dd/mm/aaaa and the column must equal it.
enum class Coincidencia { Empieza, Contiene, FechaIgual };

// One choice of the search-field list: its caption, the SQL column it filters and orders by
// (from code only), the result column it names, and how the typed text matches. `orden`
// replaces the column as the order of the result.
struct CampoBusqueda {
    QString titulo;
    QString columna;
    QString campo;
    Coincidencia modo = Coincidencia::Empieza;
    QString orden = {};
};

// What a catalogue window shows and how it searches.
struct DefinicionCatalogo {
    QString caption;
    QString titulo;
    QString cuerpo; // select list and FROM clause of the grid's query
    QList<ColumnaGrid> columnas;
    QList<CampoBusqueda> busquedas;
    QString ordenInicial;
    // Searches order by their column; a fixed order keeps an indexed order for large tables.
    QString ordenFijo;
    // Searching positions the grid on the first row that begins with the text (no query).
    bool buscarPosicionando = false;
    QString campoSeleccion;     // result column returned to a caller
    QString columnaSeleccion;   // its SQL column, for loading only the caller's code
    QString columnaDescripcion; // the order of a picker without a code
    QString noEncontrado;
    // Always added to the searches (and to the opening) of the window.
    QString condicionFija;
    // The order of a search for every row ("*"); empty: the search field's order.
    QString ordenTodo;
};

DefinicionCatalogo catalogoTipoVehi();
DefinicionCatalogo catalogoMarca();
DefinicionCatalogo catalogoVehiculo();
DefinicionCatalogo catalogoCajeros();
DefinicionCatalogo catalogoUsuarios();
DefinicionCatalogo catalogoTerceros();
DefinicionCatalogo catalogoCiudane();
// The vehicles inside (open stays) and the invoices (finished stays with a prefix).
DefinicionCatalogo catalogoMovimiento();
DefinicionCatalogo catalogoHistorico();

// The query of a search: the condition with its bound value, the order, and the caption
// "Filtrado por <search's caption>: TEXT". The text "*" (or an empty one) means every row.
struct FiltroBusqueda {
    QString condicion;
    db::Parametros parametros;
    QString orden;
    QString leyenda;
};
FiltroBusqueda filtroBusqueda(const DefinicionCatalogo& def, int campo, const QString& texto);
// What a window shows when it opens: every row (within the fixed condition) in its order.
FiltroBusqueda filtroInicial(const DefinicionCatalogo& def);
// The history opens on the invoices of the operating day: begun or finished that day, or
// billed on the day's sales row `ventasDelDia` (VENTASID; NULL when the day has none yet),
// which also holds an exit after midnight of a day still open and a monthly payment.
FiltroBusqueda filtroInicialHistorico(const QDate& dia, const QVariant& ventasDelDia);

} // namespace est
