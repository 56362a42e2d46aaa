#pragma once

#include "core/db/Fila.h"
#include "core/reglas/Registro.h"

#include <QString>
#include <functional>
#include <optional>

namespace est {

class Avisos;
struct Sesion;
namespace db {
class Conexion;
}

// Table and column names cannot be bound as parameters; the generic builders accept only
// plain identifiers, so a name can never change what a statement does.
bool esIdentificador(const QString& nombre);

// The wanted column of the row whose key column equals the key value, as text; empty when
// the key is blank (no query is made) or no row matches.
QString BuscarValor(db::Conexion& conexion, const QString& valorLlave, const QString& tabla,
                    const QString& columna, const QString& columnaLlave);

// Generic insert and update of a record, with their operator messages. The audit switch is
// turned on when they finish; `cancelarPendiente` (the window discarding its pending insert)
// runs with the switch off so that the discard is not logged.
class SqlGenerico {
public:
    SqlGenerico(db::Conexion& conexion, Avisos& avisos, Sesion& sesion)
        : conexion_(conexion), avisos_(avisos), sesion_(sesion) {}

    // Inserts every written field but the key. On success returns the rows of the table whose
    // first `n` written columns (at most five) equal the inserted values, ordered by key, so
    // the caller can show the new row; nullopt after a message on failure.
    std::optional<db::Filas> InsertarRegistro(const Registro& registro, int n,
                                              const std::function<void()>& cancelarPendiente = {});
    // The same, re-reading with the caller's select statement extended with the conditions
    // on `alias` (the statement ends with a condition that they extend with "and").
    std::optional<db::Filas>
    InsertarRegistroSQL(const Registro& registro, const QString& alias, const QString& select,
                        int n, const std::function<void()>& cancelarPendiente = {});
    // Writes every field but the key, keyed by the first field. False after a message.
    bool ActualizarRegistro(const Registro& registro);

private:
    std::optional<db::Filas> insertar(const Registro& registro, int n, const QString& releer,
                                      const QString& alias,
                                      const std::function<void()>& cancelarPendiente);

    db::Conexion& conexion_;
    Avisos& avisos_;
    Sesion& sesion_;
};

} // namespace est
