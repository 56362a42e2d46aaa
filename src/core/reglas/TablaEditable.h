#pragma once

#include "core/db/Fila.h"
#include "core/reglas/ReglaTabla.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace est {

class TDatosPar;

// One editable table with its rules: what the cached dataset of a window does on each hook.
// Rows are read by the window's own (paged) query; every change is written here at once with
// direct statements. An edit is written only while the row on the server still holds the
// values that were read (optimistic check): otherwise the edit is discarded.
class TablaEditable {
public:
    TablaEditable(ReglaTabla regla, TDatosPar& datos) : regla_(std::move(regla)), datos_(datos) {}

    const ReglaTabla& regla() const { return regla_; }

    // An empty record with every column and look-up field, and one filled from a read row
    // (columns absent from the row stay NULL).
    Registro registroVacio() const;
    Registro registroDe(const db::Fila& fila) const;

    // After insert: audited only when the window shows its record form.
    void despuesDeInsertar(bool vistaDetalle);
    void antesDeEditar(const Registro& registro);
    void antesDeCancelar(const Registro& registro, bool nuevo);

    struct Resultado {
        enum class Estado { Grabado, Rechazado, Conflicto };
        Estado estado = Estado::Rechazado;
        QString campoFoco;            // Rechazado: the field to focus (empty: none)
        std::optional<db::Fila> fila; // Grabado: the row as stored; Conflicto: the server's row
        bool grabado() const { return estado == Estado::Grabado; }
    };
    // Before post and after post. `original` is the row as read when the edit began; nullopt
    // for a new record.
    Resultado grabar(Registro& registro, const std::optional<Registro>& original);

    enum class Borrado { Borrado, Cancelado, Rechazado };
    Borrado borrar(const Registro& registro);

    // Only the checks, in order; the first failure is shown and returned.
    std::optional<Falla> validar(Registro& registro);

    // Widths of the table's text columns (read once): windows size their fields by them.
    const QHash<QString, int>& anchos();

    // The row of a key as the server holds it now.
    std::optional<db::Fila> leer(const QVariant& llave);

private:
    void encenderAuditoria();
    void auditar(const Asiento& asiento, const Registro& registro, RutinaAuditoria rutina);
    QString texto(const Asiento& asiento, const Registro& registro);
    QString codigo(const Asiento& asiento) const;
    Resultado insertar(Registro& registro);
    Resultado actualizar(Registro& registro, const Registro& original);

    ReglaTabla regla_;
    TDatosPar& datos_;
    std::optional<QHash<QString, int>> anchos_;
    std::optional<QSet<QString>> numericas_;
};

} // namespace est
