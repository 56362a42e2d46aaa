#include "cli/Comandos.h"

#include "parking/Ocupacion.h"

#include <QJsonDocument>

namespace est::cli {

namespace {

// ocupacion [--json]: the spaces of every vehicle type, read from the stays inside; one query,
// so a display sign may ask every second.
int ocupacion(Contexto& c, QStringList args) {
    const bool json = tomarBandera(args, QStringLiteral("--json"));
    if (!args.isEmpty()) {
        return uso(c, QStringLiteral("ocupacion"));
    }
    TGlobalPar* g = c.global();
    if (!g) {
        return 1;
    }
    const auto tipos = leerOcupacion(g->conexion());
    if (json) {
        c.salida() << QString::fromUtf8(
                          QJsonDocument(jsonOcupacion(tipos)).toJson(QJsonDocument::Compact))
                   << Qt::endl;
    } else {
        c.salida() << tablaOcupacion(tipos);
    }
    return 0;
}

} // namespace

void registrarComandosOcupacion() {
    registrar(QStringLiteral("ocupacion"), QStringLiteral("[--json]"), ocupacion);
}

} // namespace est::cli
