#pragma once

#include "core/db/Conexion.h"

#include <QAbstractTableModel>
#include <QList>

namespace est {

struct ColumnaGrid {
    QString titulo;
    QString campo;       // result column, upper case
    int ancho = 0;       // pixels; 0 = the grid's own
    bool moneda = false; // an amount: shown in the money mask, right-aligned
};

// Rows of a catalogue query fetched a page at a time as the grid scrolls, so a table of any
// size opens at the cost of one page. Each page is "SELECT FIRST n SKIP m ..." over the same
// ordered statement; conditions and their values come from the caller's code and bound values.
class ModeloPaginado : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPagina = 100;

    explicit ModeloPaginado(db::Conexion& conexion, QObject* padre = nullptr);

    void fijarColumnas(QList<ColumnaGrid> columnas);
    const QList<ColumnaGrid>& columnas() const { return columnas_; }

    // `cuerpo` is the select list and FROM clause ("V.*, T.NOMBRE FROM VEHICULO V ..."),
    // `condicion` an optional WHERE condition with '?' markers, `orden` the ORDER BY list.
    // Loads the first page; false when the query gives no row (the model is then empty).
    bool consultar(const QString& cuerpo, const QString& condicion,
                   const db::Parametros& parametros, const QString& orden);
    // The same query again, reloading as many rows as were loaded (at least one page).
    void refrescar();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

    const db::Fila* fila(int i) const;
    // The loaded row whose `campo` equals the value; -1 when none.
    int buscar(const QString& campo, const QVariant& valor) const;
    // The first row whose `campo` begins with `prefijo` (case ignored), fetching further pages
    // while needed; -1 when none.
    int buscarPrefijo(const QString& campo, const QString& prefijo);

    // Text of a value as the grid shows it (dates day first).
    static QString textoDe(const QVariant& valor);

private:
    db::Filas pagina(int desde, int cuantas) const;
    template <typename P> int buscarDonde(P&& cumple);

    db::Conexion& conexion_;
    QList<ColumnaGrid> columnas_;
    QString sql_;
    db::Parametros parametros_;
    db::Filas filas_;
    bool hayMas_ = false;
};

} // namespace est
