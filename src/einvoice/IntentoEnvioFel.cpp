#include "einvoice/IntentoEnvioFel.h"

#include "core/db/Conexion.h"

namespace est::intento_fel {

void registrar(db::Conexion& conexion, qlonglong hmovid) {
    conexion.ejecutar(QStringLiteral("UPDATE OR INSERT INTO FELINTENTO (HMOVID, ENVIADO) VALUES "
                                     "(?, CURRENT_TIMESTAMP) MATCHING (HMOVID)"),
                      {hmovid});
}

bool hay(db::Conexion& conexion, qlonglong hmovid) {
    return conexion.primera(QStringLiteral("SELECT 1 FROM FELINTENTO WHERE HMOVID = ?"), {hmovid})
        .has_value();
}

void cerrar(db::Transaccion& transaccion, qlonglong hmovid) {
    transaccion.ejecutar(QStringLiteral("DELETE FROM FELINTENTO WHERE HMOVID = ?"), {hmovid});
}

} // namespace est::intento_fel
