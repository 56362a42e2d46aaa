#include "Varios.h"

#include "LimitesVarios.h"
#include "db/AnchoColumnas.h"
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
    // Refused whole, never cut or wrapped: the message names the setting.
    if (const auto motivo = limites::valorNoAdmitido(nombre, valor, limites::Rigor::SoloNumeros)) {
        throw db::ErrorBD(*motivo, {});
    }
    const auto ancho = t.primera(
        QStringLiteral("SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
                       "FROM RDB$RELATION_FIELDS R "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                       "WHERE R.RDB$RELATION_NAME = 'VARIOS' AND R.RDB$FIELD_NAME = 'CONTENIDO'"));
    if (ancho && valor.size() > ancho->valor(0).toLongLong()) {
        throw db::ErrorBD(
            db::TextoMasLargoQueColumna(nombre, static_cast<int>(ancho->valor(0).toLongLong())),
            {});
    }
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
