#include "LoteAnual.h"

namespace est::bench {

Lote::Lote() {
    db::ParametrosConexion p;
    p.baseDatos = dir.filePath(QStringLiteral("anual.fdb"));
    prepararBaseAnual(p.baseDatos);
    global = std::make_unique<TGlobalPar>(db::Conexion::abrir(p), avisos, reloj);
    global->sesion().CajeroActual = QStringLiteral("1");
    global->CargarValoresTrabajo();
}

Lote& lote() {
    static Lote l;
    return l;
}

} // namespace est::bench
