#include "einvoice/ReservaEnvioFel.h"

#include "core/comun/Bitacora.h"
#include "core/db/Conexion.h"

namespace est {

QVariant HoraServidor(db::Conexion& conexion) {
    const auto f = conexion.primera(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    return f ? f->valor(0) : QVariant();
}

ReservaEnvioFel::ReservaEnvioFel(db::Conexion& conexion, qlonglong hmovid,
                                 const QVariant& inicioSerie)
    : conexion_(conexion), hmovid_(hmovid) {
    try {
        auto t = conexion_.iniciar();
        // The server's clock, not a terminal's: marks are compared across terminals. A mark
        // lapses after half an hour (0.0208333 days).
        t.ejecutar(QStringLiteral("DELETE FROM FELENVIO F WHERE F.HMOVID = ? AND F.FIN IS NULL "
                                  "AND (F.INICIO < CURRENT_TIMESTAMP - 0.0208333 OR NOT EXISTS "
                                  "(SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = "
                                  "F.ATTACHMENT))"),
                   {hmovid});
        if (inicioSerie.isNull()) {
            t.ejecutar(QStringLiteral("DELETE FROM FELENVIO WHERE HMOVID = ? AND FIN IS NOT NULL"),
                       {hmovid});
        } else {
            t.ejecutar(QStringLiteral("DELETE FROM FELENVIO WHERE HMOVID = ? AND FIN < ?"),
                       {hmovid, inicioSerie});
        }
        t.ejecutar(QStringLiteral("INSERT INTO FELENVIO (HMOVID, ATTACHMENT, INICIO) VALUES "
                                  "(?, CURRENT_CONNECTION, CURRENT_TIMESTAMP)"),
                   {hmovid});
        t.confirmar();
        tomada_ = marcada_ = true;
    } catch (const db::ErrorBD& e) {
        // Another attachment holds the mark (key or lock conflict). A database that has not
        // been brought up to date has no marks to keep: it sends as before.
        tomada_ = e.texto().contains(QLatin1String("FELENVIO")) &&
                  e.texto().contains(QLatin1String("Table unknown"), Qt::CaseInsensitive);
    }
}

ReservaEnvioFel::~ReservaEnvioFel() {
    if (!marcada_) {
        return;
    }
    try {
        const auto f = conexion_.primera(
            QStringLiteral("SELECT CUFE FROM HISTOMOV WHERE HMOVID = ?"), {hmovid_});
        if (f && !f->texto(0).isEmpty()) {
            conexion_.ejecutar(QStringLiteral("DELETE FROM FELENVIO WHERE HMOVID = ?"), {hmovid_});
        } else {
            conexion_.ejecutar(QStringLiteral("UPDATE FELENVIO SET FIN = CURRENT_TIMESTAMP "
                                              "WHERE HMOVID = ? AND ATTACHMENT = "
                                              "CURRENT_CONNECTION"),
                               {hmovid_});
        }
    } catch (...) {
        // the mark lapses with this attachment or after its half hour
        bitacora::excepcion(QStringLiteral("Fin del envío de la factura %1").arg(hmovid_));
    }
}

} // namespace est
