#include "core/acceso/Usuarios.h"

#include "core/acceso/Claves.h"
#include "core/comun/Avisos.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"

namespace est {

void GrabarUsuarioCajero(db::Conexion& conexion, const QVariant& cajeroId, const QString& codigo,
                         const QString& nombre, const QString& pass) {
    if (cajeroId.toString().trimmed().isEmpty() || codigo.isEmpty() || nombre.isEmpty() ||
        pass.isEmpty()) {
        return;
    }
    const qlonglong id = cajeroId.toLongLong();
    if (conexion.ejecutar(QStringLiteral("UPDATE USUARIOS SET NOMBRE = ?, DESCRIPCION = ?, "
                                         "CLAVE = ? WHERE VERIFI = ?"),
                          {codigo, nombre, pass, id}) == 0) {
        conexion.ejecutar(QStringLiteral("INSERT INTO USUARIOS (NOMBRE, DESCRIPCION, CLAVE, "
                                         "VERIFI) VALUES (?, ?, ?, ?)"),
                          {codigo, nombre, pass, id});
    }
}

namespace {
// A clear password of an older installation is replaced by its hash once it has been used.
// The update only applies while the row still holds that clear value; a failure leaves it for
// the next sign-in.
void mejorarClave(db::Conexion& conexion, const QString& tabla, const QString& columna,
                  const QString& columnaLlave, qlonglong llave, const QString& clara) {
    if (claves::esHash(clara)) {
        return;
    }
    try {
        conexion.ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?")
                              .arg(tabla, columna, columnaLlave),
                          {claves::hash(clara), llave, clara});
    } catch (const db::ErrorBD&) {
    }
}
} // namespace

Acceso::Resultado Acceso::Administrador(const QString& clave) {
    auto& avisos = global_.avisos();
    const auto fila =
        global_.conexion().primera(QStringLiteral("SELECT CLAVE FROM USUARIOS WHERE USUID = 1"));
    if (!fila) {
        avisos.error(QStringLiteral("Usuario Administrador no ha sido creado"));
        return {false, Campo::Clave};
    }
    const QString guardada = fila->texto(0);
    if (!claves::verificar(clave.toUpper(), guardada)) {
        avisos.error(QStringLiteral("Contraseña Incorrecta"));
        return {false, Campo::Clave};
    }
    mejorarClave(global_.conexion(), QStringLiteral("USUARIOS"), QStringLiteral("CLAVE"),
                 QStringLiteral("USUID"), 1, guardada);
    global_.sesion().CajeroActual.clear();
    return {true, {}};
}

Acceso::Resultado Acceso::Cajero(const QString& codigoTecleado, const QString& claveTecleada) {
    auto& avisos = global_.avisos();
    const QString codigo = codigoTecleado.toUpper();
    const QString clave = claveTecleada.toUpper();
    if (codigo.isEmpty()) {
        avisos.advertencia(QStringLiteral("Debe Digitar Número de Cajero"));
        return {false, Campo::Cajero};
    }
    const auto fila = global_.conexion().primera(
        QStringLiteral("SELECT CAJEROID, PASS FROM CAJERO WHERE CODIGO = ?"), {codigo});
    if (!fila) {
        // The password is still checked and its message shown; the focus ends in it.
        avisos.error(QStringLiteral("Cajero No. ") + codigo + QStringLiteral(" no existe"));
    }
    if (clave.isEmpty()) {
        avisos.advertencia(QStringLiteral("Debe Digitar la contraseña"));
        return {false, Campo::Clave};
    }
    const QString guardada = fila ? fila->texto(QStringLiteral("PASS")) : QString();
    if (!fila || !claves::verificar(clave, guardada)) {
        avisos.error(QStringLiteral("Contraseña Incorrecta"));
        return {false, Campo::Clave};
    }
    const qlonglong id = fila->entero(QStringLiteral("CAJEROID"));
    if (!claves::esHash(guardada)) {
        mejorarClave(global_.conexion(), QStringLiteral("CAJERO"), QStringLiteral("PASS"),
                     QStringLiteral("CAJEROID"), id, guardada);
        const auto nueva = global_.conexion().primera(
            QStringLiteral("SELECT PASS FROM CAJERO WHERE CAJEROID = ?"), {id});
        if (nueva && claves::esHash(nueva->texto(0))) {
            global_.conexion().ejecutar(
                QStringLiteral("UPDATE USUARIOS SET CLAVE = ? WHERE VERIFI = ?"),
                {nueva->texto(0), id});
        }
    }
    // Written only when it changes: terminals of the same cashier do not contend for the row.
    if (global_.ajustes().LeerVarios(Ajuste::UltimoCajero) != codigo) {
        global_.ajustes().GrabarVarios(Ajuste::UltimoCajero, codigo);
    }
    global_.sesion().CajeroActual = QString::number(id);
    return {true, {}};
}

} // namespace est
