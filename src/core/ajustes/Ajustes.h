#pragma once

#include "core/ajustes/Ajuste.h"

#include <QHash>
#include <QString>
#include <optional>

namespace est {

class Avisos;
namespace db {
class Conexion;
class Transaccion;
} // namespace db

// The settings store: one text value per row of VARIOS, shared by every terminal, read only
// through the constants of the table (`Ajuste`). A missing row and an empty value are the
// same; keys are compared exactly, case included.
//
// Outside an operation every read goes to the database. Inside one (`operacion()`), the first
// read takes every row of VARIOS in one statement and later reads of the same operation use
// that snapshot; the next operation reads again, so a value changed on another terminal is
// seen by the next entry or exit. Writes go to the database at once and into the snapshot.
class Ajustes {
public:
    explicit Ajustes(db::Conexion& conexion) : conexion_(conexion) {}
    Ajustes(const Ajustes&) = delete;
    Ajustes& operator=(const Ajustes&) = delete;

    // The stored text, no default applied.
    QString LeerVarios(const DescriptorAjuste& ajuste);
    template <typename T> QString LeerVarios(const AjusteDe<T>& ajuste) {
        return LeerVarios(ajuste.d);
    }
    QString LeerVarios(const FamiliaAjuste& familia, const QString& sufijo);

    // Stores a value, refused whole (never cut) when a number is out of its range or the text
    // is longer than the column. A conflict with another terminal writing the same row is
    // retried; two terminals creating the same name at once leave one row.
    void GrabarVarios(const DescriptorAjuste& ajuste, const QString& valor);
    template <typename T> void GrabarVarios(const AjusteDe<T>& ajuste, const QString& valor) {
        GrabarVarios(ajuste.d, valor);
    }
    void GrabarVarios(const FamiliaAjuste& familia, const QString& sufijo, const QString& valor);

    // Typed reads. An empty value gives the table's default (written back when the table says
    // so). A number that is not one, or outside its range, gives the default after saying
    // which setting is wrong: through `avisos` when given, else in the program's log.
    QString get(const AjusteTexto& ajuste);
    bool get(const AjusteMarca& ajuste);
    int get(const AjusteEntero& ajuste, Avisos* avisos = nullptr);
    double get(const AjusteDecimal& ajuste, Avisos* avisos = nullptr);
    // A number that must be configured: nothing when the setting is empty.
    std::optional<double> siHay(const AjusteDecimal& ajuste, Avisos* avisos = nullptr);
    // The value, or `porDefecto` written back when it is empty (a default known only at run
    // time, such as today's date).
    QString leerOEscribir(const AjusteTexto& ajuste, const QString& porDefecto);

    // A write inside a caller's transaction (a setting that changes together with other rows:
    // the operating day at the cash closing, a counter); it never touches the snapshot.
    static void grabar(db::Transaccion& t, const DescriptorAjuste& ajuste, const QString& valor) {
        grabarEn(t, ajuste.nombre(), valor);
    }
    static void grabar(db::Transaccion& t, const FamiliaAjuste& familia, const QString& sufijo,
                       const QString& valor) {
        grabarEn(t, familia.clave(sufijo), valor);
    }

    // The reads of one operation. Operations nest: the outermost one owns the snapshot.
    class Operacion {
    public:
        explicit Operacion(Ajustes& ajustes) : ajustes_(ajustes) { ++ajustes_.operaciones_; }
        ~Operacion();
        Operacion(const Operacion&) = delete;
        Operacion& operator=(const Operacion&) = delete;

    private:
        Ajustes& ajustes_;
    };
    [[nodiscard]] Operacion operacion() { return Operacion(*this); }

private:
    static void grabarEn(db::Transaccion& t, const QString& clave, const QString& valor);
    QString leerClave(const QString& clave);
    void grabarClave(const QString& clave, const QString& valor);
    template <typename N>
    std::optional<N> numero(const DescriptorAjuste& d, const QString& texto, Avisos* avisos);

    db::Conexion& conexion_;
    int operaciones_ = 0;
    std::optional<QHash<QString, QString>> instantanea_;
};

} // namespace est
