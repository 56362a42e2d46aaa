#include "core/comun/CodigoVerificacion.h"

#include "core/db/Conexion.h"

namespace est {

QString componerCodigoVerificacion(const QDate& diaOperativo, const QString& hora,
                                   const QString& codigoCajero) {
    const QString fecha = QString::number(diaOperativo.year() * 360) +
                          QString::number(diaOperativo.month() * 30) +
                          QString::number(diaOperativo.day());
    const QString tiempo = hora.mid(0, 2) + hora.mid(3, 2) + hora.mid(6, 2);
    return fecha + tiempo + QLatin1Char('-') + codigoCajero;
}

QTime horaDeCodigoVerificacion(const QString& verifi) {
    const qsizetype guion = verifi.indexOf(QLatin1Char('-'));
    if (guion < 6) {
        return {};
    }
    return QTime::fromString(verifi.mid(guion - 6, 6), QStringLiteral("HHmmss"));
}

QString CodigoVerificacionCajero(db::Conexion& conexion, const QDate& diaOperativo,
                                 const QString& cajeroId, const QString& hora) {
    QString codigo;
    bool esNumero = false;
    const qlonglong id = cajeroId.trimmed().toLongLong(&esNumero);
    if (esNumero) {
        const auto fila =
            conexion.primera(QStringLiteral("SELECT CODIGO FROM CAJERO WHERE CAJEROID = ?"), {id});
        if (fila) {
            codigo = fila->texto(0);
        }
    }
    return componerCodigoVerificacion(diaOperativo, hora, codigo);
}

} // namespace est
