#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace est::db {

// One row of a result: values by position or by column name (upper case, as the engine names
// them). A NULL is an invalid QVariant; texts are QString, integers qlonglong, numbers with
// decimals double, dates and timestamps QDateTime.
class Fila {
public:
    Fila() = default;
    Fila(std::shared_ptr<const QStringList> columnas, std::vector<QVariant> valores)
        : columnas_(std::move(columnas)), valores_(std::move(valores)) {}

    int columnas() const { return static_cast<int>(valores_.size()); }
    const QStringList& nombres() const;
    int indice(const QString& columna) const; // -1 when absent

    const QVariant& valor(int i) const { return valores_.at(static_cast<std::size_t>(i)); }
    const QVariant& valor(const QString& columna) const;
    bool esNulo(const QString& columna) const { return !valor(columna).isValid(); }

    // Conversions that take NULL as empty text, zero or an invalid date.
    QString texto(const QString& columna) const;
    QString texto(int i) const;
    double numero(const QString& columna) const;
    double numero(int i) const { return valor(i).toDouble(); }
    // By position too: without it a literal 0 would silently become an empty column name.
    qlonglong entero(const QString& columna) const;
    qlonglong entero(int i) const { return valor(i).toLongLong(); }
    QDateTime fecha(const QString& columna) const;

private:
    // The connection fills one row in place for every row of a result.
    friend class Conexion;
    QVariant& celda(int i) { return valores_[static_cast<std::size_t>(i)]; }

    std::shared_ptr<const QStringList> columnas_;
    std::vector<QVariant> valores_;
};

using Filas = std::vector<Fila>;

} // namespace est::db
