#include "Auditoria.h"

#include "Sesion.h"
#include "db/Conexion.h"

namespace est {

namespace {

const QString kInsertar =
    QStringLiteral("INSERT INTO LOGAUDI (USUID, OPERACION, DOCUMENTO) VALUES (?, ?, ?)");

qlonglong usuarioDelCajero(db::Transaccion& t, const QString& cajeroActual) {
    bool esNumero = false;
    const qlonglong cajero = cajeroActual.trimmed().toLongLong(&esNumero);
    if (!esNumero) {
        return 1;
    }
    const auto fila = t.primera(
        QStringLiteral("SELECT USUID FROM USUARIOS WHERE VERIFI = ? ORDER BY USUID"), {cajero});
    return fila ? fila->entero(QStringLiteral("USUID")) : 1;
}

} // namespace

void Auditoria::Auditar(db::Transaccion& t, const QString& operacion, const QString& documento) {
    if (!sesion_.AuditoriaActiva) {
        return;
    }
    t.ejecutar(kInsertar, {usuarioDelCajero(t, sesion_.CajeroActual), operacion, documento});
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
