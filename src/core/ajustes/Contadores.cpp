#include "core/ajustes/Contadores.h"

#include "core/ajustes/Ajustes.h"
#include "core/db/Conexion.h"
#include "core/db/Reintento.h"

namespace est {

QString Contadores::avanzar(const QString& actual) {
    qsizetype primerDigito = 0;
    while (primerDigito < actual.size() && !actual.at(primerDigito).isDigit()) {
        ++primerDigito;
    }
    const QString cabeza = actual.left(primerDigito);
    const QString cola = actual.mid(primerDigito);

    bool ok = !cola.isEmpty();
    for (const QChar c : cola) {
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    qulonglong n = 0;
    qsizetype ancho = 3;
    if (ok) {
        n = cola.toULongLong(&ok);
        ancho = cola.size();
    }
    if (!ok) {
        n = 0;
        ancho = 3;
    }
    return cabeza + QStringLiteral("%1").arg(n + 1, static_cast<int>(ancho), 10, QLatin1Char('0'));
}

QString Contadores::siguiente(db::Transaccion& t, const QString& clave) {
    auto fila = t.primera(QStringLiteral("SELECT VARIOSID, CONTENIDO FROM VARIOS WHERE "
                                         "VARIAB = ? ORDER BY VARIOSID WITH LOCK"),
                          {clave});
    if (!fila) {
        t.ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                   {clave, QStringLiteral("00000")});
        fila = t.primera(QStringLiteral("SELECT VARIOSID, CONTENIDO FROM VARIOS WHERE "
                                        "VARIAB = ? ORDER BY VARIOSID WITH LOCK"),
                         {clave});
    }
    QString actual = fila->texto(QStringLiteral("CONTENIDO"));
    if (actual.isEmpty()) {
        actual = QStringLiteral("00000");
    }
    const QString nuevo = avanzar(actual);
    t.ejecutar(QStringLiteral("UPDATE VARIOS SET CONTENIDO = ? WHERE VARIOSID = ?"),
               {nuevo, fila->valor(QStringLiteral("VARIOSID"))});
    return nuevo;
}

QString Contadores::siguiente(const QString& clave) {
    // The row lock (SELECT ... WITH LOCK) makes a second terminal wait; when the first commits
    // the second sees an update conflict and takes the number again from the new value.
    return db::reintentarEnConflicto(
        [&] {
            auto t = conexion_.iniciar();
            const QString nuevo = siguiente(t, clave);
            t.confirmar();
            return nuevo;
        },
        true);
}

QString Contadores::SiguienteFactura() {
    const QString prefijo = Ajustes(conexion_).LeerVarios(Ajuste::PrefijoFactura).trimmed();
    return siguiente(claveFactura(prefijo));
}

QString Contadores::SiguienteContrato() {
    return siguiente(Ajuste::ConsecutivoContrato.d.nombre());
}

} // namespace est
