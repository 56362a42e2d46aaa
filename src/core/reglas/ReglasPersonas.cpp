#include "core/acceso/Claves.h"
#include "core/acceso/Usuarios.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

namespace est {

using L = Asiento::Llave;

namespace {

// A password typed in the window is stored as the hash of what the sign-in dialogs will
// compare: they turn what is typed into upper case. A value read from the row (already a hash,
// or a clear value of an older installation left untouched) is hashed as well.
void guardarHash(Registro& r, const QString& campo) {
    const QString valor = r.valor(campo).toString();
    if (!valor.isEmpty() && !claves::esHash(valor)) {
        r.fijar(campo, claves::hash(valor.toUpper()));
    }
}

// A typed password the sign-in field could not take again.
Chequeo claveIngresable(const QString& campo, const QString& quien) {
    return [campo, quien](Registro& reg, TDatosPar&) -> std::optional<Falla> {
        const QString valor = reg.valor(campo).toString();
        if (valor.isEmpty() || claves::esHash(valor)) {
            return std::nullopt;
        }
        if (auto motivo = claves::claveNoAdmitida(valor, quien)) {
            return Falla{campo, *motivo};
        }
        return std::nullopt;
    };
}

// A new portal secret is encrypted with this terminal's key only when that key is the one of
// the secrets already stored: a terminal without the key file would otherwise create a second
// key, and every terminal would then lose the secrets of the other.
Chequeo secretosCifrables() {
    return [](Registro& reg, TDatosPar& datos) -> std::optional<Falla> {
        for (const char* campo : {"PASSPORTAL", "TOKENPORTAL"}) {
            const QString valor = reg.valor(campo).toString();
            if (valor.isEmpty() || SecretoPortal::estaCifrado(valor)) {
                continue;
            }
            const auto fila = datos.global().conexion().primera(
                QStringLiteral("SELECT FIRST 1 PASSPORTAL, TOKENPORTAL FROM CAJERO "
                               "WHERE PASSPORTAL STARTING WITH ? OR TOKENPORTAL STARTING WITH ?"),
                {QStringLiteral("enc"), QStringLiteral("enc")});
            if (!fila) {
                return std::nullopt;
            }
            const QString existente =
                SecretoPortal::estaCifrado(fila->texto(0)) ? fila->texto(0) : fila->texto(1);
            if (auto motivo = datos.secreto().impideCifrar(existente)) {
                return Falla{QString::fromLatin1(campo), *motivo};
            }
            return std::nullopt;
        }
        return std::nullopt;
    };
}

void guardarCifrado(Registro& r, const QString& campo, SecretoPortal& secreto) {
    const QString valor = r.valor(campo).toString();
    if (!valor.isEmpty() && !SecretoPortal::estaCifrado(valor)) {
        r.fijar(campo, secreto.cifrar(valor));
    }
}

void asientosAdministrador(ReglaTabla& r, const QString& prefijo, const QString& insertar,
                           const QString& editar, const QString& grabarNuevo, const QString& grabar,
                           const QString& borrar, const QString& cancelarInsercion,
                           const QString& cancelarEdicion, const QString& conflicto) {
    r.prefijoCodigo = prefijo;
    r.rutina = r.rutinaCancelar = RutinaAuditoria::Administrador;
    r.insertar = {QStringLiteral("1"), insertar, L::Ninguna};
    r.editar = {QStringLiteral("2"), editar, L::TalCual};
    r.grabarNuevo = {QStringLiteral("3"), grabarNuevo, L::TalCual};
    r.grabarEdicion = {QStringLiteral("3"), grabar, L::TalCual};
    r.borrar = {QStringLiteral("4"), borrar, L::Recortada};
    r.cancelarInsercion = {QStringLiteral("5"), cancelarInsercion, L::Ninguna};
    r.cancelarEdicion = {QStringLiteral("5"), cancelarEdicion, L::Recortada};
    r.conflicto = {QStringLiteral("5"), conflicto, L::Recortada};
}

} // namespace

ReglaTabla reglaUsuarios() {
    ReglaTabla r;
    r.tabla = QStringLiteral("USUARIOS");
    r.columnas = {"USUID", "NOMBRE", "DESCRIPCION", "CLAVE", "VERIFI"};
    r.columnaClave = QStringLiteral("NOMBRE");
    asientosAdministrador(r, "11", "Insertar Usuario", "Editar Usuarios", "Grabar Usuarios ",
                          "Grabar Usuarios", "Borrar Usuario", "Cancelar Inserción de Usuarios",
                          "Cancelar Edición de Usuarios",
                          "El sistema canceló la edición del Usuario");
    r.chequeos = {
        chequeos::requerido("NOMBRE", "Debe asignar un ID a el Usuario"),
        chequeos::requerido("CLAVE", "Debe asignar una clave a el Usuario"),
        claveIngresable("CLAVE", QStringLiteral("del usuario")),
    };
    r.antesDeEscribir = [](Registro& reg, TDatosPar&) { guardarHash(reg, "CLAVE"); };
    // User 1 is the administrator: without it no guarded window opens again.
    r.impideBorrar = [](const Registro& reg, TDatosPar&) -> std::optional<QString> {
        if (reg.valor("USUID").toLongLong() == 1) {
            return QStringLiteral("El Usuario Administrador no se puede Eliminar");
        }
        return std::nullopt;
    };
    r.confirmarBorrado = QStringLiteral("Desea eliminar el Usuario?");
    r.rechazoBorrado = QStringLiteral("Usuario tiene movimiento. No se puede Eliminar!!!");
    return r;
}

ReglaTabla reglaCajero() {
    ReglaTabla r;
    r.tabla = QStringLiteral("CAJERO");
    r.columnas = {"CAJEROID",      "CODIGO",      "NOMBRE",      "PASS",
                  "EMPRESAPORTAL", "USERPORTAL",  "PASSPORTAL",  "CODSUCPORTAL",
                  "TOKENPORTAL",   "BANCOPORTAL", "CENTROPORTAL"};
    r.columnaClave = QStringLiteral("CODIGO");
    asientosAdministrador(r, "04", "Insertar Cajero", "Editar Cajero", "Grabar Cajero ",
                          "Grabar Cajero", "Borrar Cajero", "Cancelar Inserción de Cajero",
                          "Cancelar Edición de Cajero", "El sistema canceló la edición del Cajero");
    r.chequeos = {
        chequeos::requerido("CODIGO", "Debe asignar un ID a el Cajero"),
        chequeos::requerido("PASS", "Debe asignar una Contraseña a el Cajero"),
        claveIngresable("PASS", QStringLiteral("del cajero")),
        secretosCifrables(),
    };
    r.antesDeEscribir = [](Registro& reg, TDatosPar& datos) {
        guardarHash(reg, "PASS");
        guardarCifrado(reg, "PASSPORTAL", datos.secreto());
        guardarCifrado(reg, "TOKENPORTAL", datos.secreto());
    };
    // The shadow user follows the cashier once the cashier's row is on the server.
    r.despuesDeGrabar = [](const Registro& reg, TDatosPar& datos, bool) {
        GrabarUsuarioCajero(datos.global().conexion(), reg.valor("CAJEROID"),
                            reg.valor("CODIGO").toString(), reg.valor("NOMBRE").toString(),
                            reg.valor("PASS").toString());
    };
    r.confirmarBorrado = QStringLiteral("Desea eliminar el Cajero?");
    r.rechazoBorrado = QStringLiteral("Cajero tiene movimiento. No se puede Eliminar!!!");
    return r;
}

} // namespace est
