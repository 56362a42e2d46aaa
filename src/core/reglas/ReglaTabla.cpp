#include "core/reglas/ReglaTabla.h"

#include "core/comun/Validacion.h"

#include "core/db/SqlGenerico.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"

namespace est::chequeos {

Chequeo requerido(const QString& campo, const QString& mensaje) {
    return [campo, mensaje](Registro& r, TDatosPar&) -> std::optional<Falla> {
        if (r.valor(campo).toString().trimmed().isEmpty()) {
            return Falla{campo, mensaje};
        }
        return std::nullopt;
    };
}

Chequeo monto(const QString& campo, const QString& nombre, double minimo) {
    return [campo, nombre, minimo](Registro& r, TDatosPar&) -> std::optional<Falla> {
        const QVariant v = r.valor(campo);
        const QString texto = v.toString().trimmed();
        if (texto.isEmpty()) {
            return std::nullopt;
        }
        bool ok = false;
        const double valor =
            v.typeId() == QMetaType::QString ? texto.toDouble(&ok) : v.toDouble(&ok);
        if (!ok) {
            return std::nullopt; // a text that is no number: the field's type check names it
        }
        if (auto motivo = validacion::monto(valor, nombre, minimo)) {
            return Falla{campo, *motivo};
        }
        return std::nullopt;
    };
}

Chequeo existe(const QString& campo, const QString& tabla, const QString& columnaBusqueda,
               const QString& columnaLlave, const QString& destino, const QString& mensaje) {
    return [=](Registro& r, TDatosPar& datos) -> std::optional<Falla> {
        const QString llave =
            BuscarValor(datos.global().conexion(), r.valor(campo).toString().trimmed(), tabla,
                        columnaLlave, columnaBusqueda);
        if (llave.isEmpty()) {
            return Falla{campo, mensaje};
        }
        r.fijar(destino, llave.toLongLong());
        return std::nullopt;
    };
}

} // namespace est::chequeos
