#include "core/db/MotorFirebird.h"

#include "core/db/Texto1252.h"

#include <ibase.h>
#include <vector>

using namespace Firebird;

namespace est::db {

IMaster* maestro() {
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* utilidad() {
    return maestro()->getUtilInterface();
}

namespace {
std::vector<long> codigosDe(const intptr_t* v) {
    std::vector<long> codigos;
    for (int i = 0; v && v[i] != isc_arg_end;) {
        switch (v[i]) {
        case isc_arg_gds:
            codigos.push_back(static_cast<long>(v[i + 1]));
            i += 2;
            break;
        case isc_arg_cstring:
            i += 3;
            break;
        default:
            i += 2;
            break;
        }
    }
    return codigos;
}
} // namespace

void Estado::verificar() {
    if (!fallo()) {
        return;
    }
    char texto[4096];
    const unsigned largo = utilidad()->formatStatus(texto, sizeof texto, status_);
    const auto codigos = codigosDe(envoltura_.getErrors());
    envoltura_.init();
    throw ErrorBD(desdeWindows1252(texto, largo), codigos);
}

bool esRutaLocal(const QString& baseDatos) {
    const qsizetype dosPuntos = baseDatos.indexOf(QLatin1Char(':'));
    return !baseDatos.startsWith(QLatin1String("\\\\")) && (dosPuntos < 0 || dosPuntos == 1);
}

void lanzarServidorSinRespuesta() {
    throw ErrorBD(textoServidorSinRespuesta(esperaServidor()),
                  {isc_network_error, isc_net_read_err});
}

} // namespace est::db
