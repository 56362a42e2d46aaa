#include "core/reglas/ReglaTabla.h"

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
