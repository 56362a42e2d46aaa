#include "core/ajustes/Auditoria.h"

#include "core/db/Conexion.h"
#include "core/parametros/Sesion.h"

namespace est {

namespace {

const QString kInsertar =
    QStringLiteral("INSERT INTO LOGAUDI (USUID, OPERACION, DOCUMENTO) VALUES (?, ?, ?)");
// The line of a cashier goes under the user linked to the cashier (the first one), else the
// administrator (1); found by the same statement that writes the line.
const QString kInsertarDelCajero = QStringLiteral(
    "INSERT INTO LOGAUDI (USUID, OPERACION, DOCUMENTO) VALUES (COALESCE((SELECT FIRST 1 USUID "
    "FROM USUARIOS WHERE VERIFI = ? ORDER BY USUID), 1), ?, ?)");

} // namespace

void Auditoria::Auditar(db::Transaccion& t, const QString& operacion, const QString& documento) {
    if (!sesion_.AuditoriaActiva) {
        return;
    }
    bool esNumero = false;
    const qlonglong cajero = sesion_.CajeroActual.trimmed().toLongLong(&esNumero);
    t.ejecutar(kInsertarDelCajero,
               {esNumero ? QVariant(cajero) : QVariant(), operacion, documento});
}

void Auditoria::AuditarAdministrador(db::Transaccion& t, const QString& operacion,
                                     const QString& documento) {
    if (!sesion_.AuditoriaActiva) {
        return;
    }
    t.ejecutar(kInsertar, {1, operacion, documento});
}

void Auditoria::Auditar(const QString& operacion, const QString& documento) {
    if (!sesion_.AuditoriaActiva) {
        return;
    }
    auto t = conexion_.iniciar();
    Auditar(t, operacion, documento);
    t.confirmar();
}

void Auditoria::AuditarAdministrador(const QString& operacion, const QString& documento) {
    if (!sesion_.AuditoriaActiva) {
        return;
    }
    auto t = conexion_.iniciar();
    AuditarAdministrador(t, operacion, documento);
    t.confirmar();
}

void Auditoria::registrar(const QString& operacion, const QString& documento) {
    if (sesion_.CajeroActual.isEmpty()) {
        AuditarAdministrador(operacion, documento);
    } else {
        Auditar(operacion, documento);
    }
}

} // namespace est
