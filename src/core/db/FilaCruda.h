#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace est::db {

// Where one column's value lies in the row message the engine fills.
struct ColumnaMensaje {
    unsigned tipo; // SQL_* code without its nullable bit
    unsigned desplazamiento;
    unsigned nulo; // offset of the NULL indicator
    unsigned largo;
    int escala;
    int subtipo;
};

// A value of an integer column with a negative scale (NUMERIC/DECIMAL) as a double: divided by
// ten once per decimal, which is how every row of the program reads it.
double escalarEntero(qint64 valor, int escala);

// One row of a result read in place from the engine's message: nothing is decoded until asked
// for and nothing is allocated, for the reports that visit hundreds of thousands of rows and keep
// little of each. Valid only during the visit. Numbers come as Fila gives them; blobs are not
// read (use Fila for them).
class FilaCruda {
public:
    int columnas() const { return static_cast<int>(columnas_->size()); }
    bool esNulo(int i) const;
    // NULL as 0. Integers, scaled integers and floating columns.
    double numero(int i) const;
    // NULL as 0. A column with decimals is rounded to the nearest integer.
    qlonglong entero(int i) const;
    // A text column's bytes in the database's Windows-1252 (a CHAR without its padding blanks);
    // NULL, and any column that is not text, as empty.
    QByteArrayView bytes(int i) const;

private:
    friend class Conexion;
    FilaCruda(const std::vector<ColumnaMensaje>& columnas, const unsigned char* buffer)
        : columnas_(&columnas), buffer_(buffer) {}

    const ColumnaMensaje& columna(int i) const { return (*columnas_)[static_cast<std::size_t>(i)]; }

    const std::vector<ColumnaMensaje>* columnas_;
    const unsigned char* buffer_;
};

// Receives each row of a query read in place; returning false stops the fetch.
using VisitanteFilaCruda = std::function<bool(const FilaCruda&)>;

} // namespace est::db
