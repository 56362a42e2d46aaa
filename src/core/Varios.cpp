#include "Varios.h"

#include "db/Conexion.h"
#include "db/Reintento.h"

namespace est {

namespace {
const QString kLeer =
    QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = ? ORDER BY VARIOSID");
const QString kActualizar = QStringLiteral("UPDATE VARIOS SET CONTENIDO = ? WHERE VARIAB = ?");
const QString kInsertar = QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)");
} // namespace

QString Varios::leer(db::Transaccion& t, const QString& nombre) {
    const auto fila = t.primera(kLeer, {nombre});
    return fila ? fila->texto(0) : QString();
}

void Varios::grabar(db::Transaccion& t, const QString& nombre, const QString& valor) {
    if (t.ejecutar(kActualizar, {valor, nombre}) == 0) {
        t.ejecutar(kInsertar, {nombre, valor});
    }
}

QString Varios::LeerVarios(const QString& nombre) const {
    const auto fila = conexion_.primera(kLeer, {nombre});
    return fila ? fila->texto(0) : QString();
}

void Varios::GrabarVarios(const QString& nombre, const QString& valor) {
    // A setting every terminal writes (the last cashier, a default written back) must never
    // make the operation around it fail: a conflict with another terminal writing the same row
    // is retried, and two terminals creating the same name at once leave one row, the second
    // writer updating it.
    db::reintentarEnConflicto(
        [&] {
            auto t = conexion_.iniciar();
            grabar(t, nombre, valor);
            t.confirmar();
        },
        true);
}

QString Varios::leerOEscribir(const QString& nombre, const QString& porDefecto) {
    const QString valor = LeerVarios(nombre);
    if (!valor.isEmpty()) {
        return valor;
    }
    GrabarVarios(nombre, porDefecto);
    return porDefecto;
}

} // namespace est
