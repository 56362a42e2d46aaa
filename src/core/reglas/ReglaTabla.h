#pragma once

#include "core/reglas/Registro.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace est {

class TDatosPar;

// A failed check: the message shown as a warning and the field that takes the focus.
struct Falla {
    QString campo;
    QString mensaje;
};

// One before-post check. It may complete the record (a typed code found in its table stores
// that row's key). Checks run in their order and the first failure stops the post.
using Chequeo = std::function<std::optional<Falla>(Registro&, TDatosPar&)>;

// Who an audit row belongs to: the signed-in cashier's user or user 1 (`Registrar`), always
// user 1 (`Administrador`), or the cashier's user with user 1 as fallback (`Cajero`).
enum class RutinaAuditoria { Registrar, Administrador, Cajero };

// An audit row of one hook: the action digit of its code (1 insert, 2 edit, 3 save, 4 delete,
// 5 cancel), its text, and how the key is appended to the text.
struct Asiento {
    enum class Llave { Ninguna, TalCual, Recortada };
    QString accion;
    QString texto; // empty: the hook writes no row
    Llave llave = Llave::Ninguna;
};

// Everything the data module does when a record of one table is inserted, edited, saved,
// cancelled or deleted.
struct ReglaTabla {
    QString tabla;
    // Written columns, the generated key first. Look-up values typed in the windows (codes of
    // other tables, the owner's cedula) are `calculados`: read and checked, never written.
    QStringList columnas;
    QStringList calculados;
    QString columnaClave; // the column whose value ends the audit texts
    // The key text of the audit rows when it is not a column (instalments: "1 del Contrato X").
    std::function<QString(const Registro&, TDatosPar&)> textoClave;

    QString prefijoCodigo; // "02": codes 021-025; empty: rows with an empty code
    RutinaAuditoria rutina = RutinaAuditoria::Registrar;
    RutinaAuditoria rutinaCancelar = RutinaAuditoria::Registrar;

    Asiento insertar, editar, grabarNuevo, grabarEdicion, borrar, cancelarInsercion,
        cancelarEdicion, conflicto;

    std::vector<Chequeo> chequeos;
    // Converts what the window typed into what is stored (password hashes, encrypted secrets).
    std::function<void(Registro&, TDatosPar&)> antesDeEscribir;
    // Runs after a new or edited row reached the server (shadow user, instalments, portal).
    std::function<void(const Registro&, TDatosPar&, bool nuevo)> despuesDeGrabar;

    // Re-reading a new row with the window's joined select ("... where 1 = 1"), by `alias`.
    QString releer;
    QString aliasReleer;
    int camposRecordados = 1;     // leading written columns that find the new row again
    QString focoInsercionFallida; // field focused when the insert of a new row fails

    QString refusoInsertar; // rows of the system: nothing may be inserted
    QString refusoBorrar;   // nor deleted
    // Checked before the delete confirmation (a paid instalment); the message has one button.
    std::function<std::optional<QString>(const Registro&, TDatosPar&)> impideBorrar;
    QString confirmarBorrado;
    QString rechazoBorrado; // the server refused the delete: other rows refer to this one
    bool borradoEnTransaccion = false; // the delete and its audit row commit together

    QString llave() const { return columnas.value(0); }
};

// Check helpers shared by the table descriptions.
namespace chequeos {
// The field is empty (blanks only count as empty).
Chequeo requerido(const QString& campo, const QString& mensaje);
// The typed value must be found in `columnaBusqueda` of `tabla`; that row's `columnaLlave`
// is stored in `destino`.
Chequeo existe(const QString& campo, const QString& tabla, const QString& columnaBusqueda,
               const QString& columnaLlave, const QString& destino, const QString& mensaje);
// An amount in pesos, when the field holds a number: finite, from `minimo` up to a thousand
// million, to the cent (validacion::monto); `nombre` names it in the refusal. A text that is no
// number is left to the field's type check.
Chequeo monto(const QString& campo, const QString& nombre, double minimo = 0);
} // namespace chequeos

} // namespace est
