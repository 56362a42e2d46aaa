#pragma once

#include <QString>

namespace est {

namespace db {
class Conexion;
class Transaccion;
} // namespace db
struct Sesion;

// The audit log LOGAUDI. Nothing is written while the session's audit switch is off.
class Auditoria {
public:
    Auditoria(db::Conexion& conexion, Sesion& sesion) : conexion_(conexion), sesion_(sesion) {}

    // A row for the signed-in cashier's shadow user (user 1 when there is none).
    void Auditar(const QString& operacion, const QString& documento);
    // A row for user 1, the administrator.
    void AuditarAdministrador(const QString& operacion, const QString& documento);
    // Auditar when a cashier is signed in, AuditarAdministrador otherwise.
    void registrar(const QString& operacion, const QString& documento);

    // The same inside a caller's transaction, so the row commits or rolls back with the
    // change it records.
    void Auditar(db::Transaccion& t, const QString& operacion, const QString& documento);
    void AuditarAdministrador(db::Transaccion& t, const QString& operacion,
                              const QString& documento);

private:
    db::Conexion& conexion_;
    Sesion& sesion_;
};

} // namespace est
