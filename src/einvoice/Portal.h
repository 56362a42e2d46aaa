#pragma once

#include "core/acceso/SecretoPortal.h"
#include "einvoice/ClienteHttp.h"
#include "einvoice/ConfiguracionFel.h"
#include "einvoice/DocumentosPortal.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace est {

class Progreso;
class TGlobalPar;
class Ajustes;
namespace db {
class Conexion;
}

// The business portal: customers and sales of the signed-in cashier's portal company. The
// portal's address is the setting GURLPORTAL; TLS is verified as for the invoicing service
// (system CAs plus GCAFEL) and requests have its time limit (GTIEMPOFEL). The cashier's
// credentials travel percent-encoded in the query of each request, over TLS only, and are
// never written anywhere.
class Portal {
public:
    // `rutaLlave`: the installation's key file that opens the stored password and token.
    Portal(TGlobalPar& global, QString rutaLlave);
    ~Portal();

    void fijarProgreso(Progreso* progreso);

    // Uploads the customer CEDULA and records the outcome on its row; the decoded reply,
    // empty when the portal did not answer (the operator is told, the row is left alone).
    QString jsonTercero(const QString& cedula);
    // Records the invoice HMOVID as a sales order, attaches its CUFE, and records the outcome
    // on the invoice row; the decoded reply, empty when nothing was answered.
    QString jsonVentas(qlonglong hmovid);

    // Posts CuerpoPeticion to `ruta` with the portal query of the current cashier.
    RespuestaHttp CreaPortal(const QString& ruta);
    // PUT without body: attaches `cufe` to the sales order `kardexId`.
    RespuestaHttp ActualizaPortal(const QString& ruta, const QString& kardexId,
                                  const QString& cufe);
    // The portal data of the current cashier; nullopt when nobody is signed in.
    std::optional<CajeroPortal> cajeroActual();
    // A cashier is signed in and has a portal company.
    bool cajeroConPortal();

    QByteArray CuerpoPeticion;

    static ConfiguracionFel configuracion(Ajustes& ajustes);

private:
    ClienteHttp& cliente();
    Progreso& progreso();

    TGlobalPar& global_;
    SecretoPortal secreto_;
    Progreso* progreso_ = nullptr;
    std::unique_ptr<ClienteHttp> cliente_;
};

// The portal data of cashier `cajeroid`; nullopt when there is no such cashier.
std::optional<CajeroPortal> LeerCajeroPortal(db::Conexion& conexion, SecretoPortal& secreto,
                                             const QString& cajeroid);

// Only an https address with a host carries credentials.
bool DireccionPortalSegura(const ConfiguracionFel& configuracion);

// The portal part of the start-up warm-up, before the session exists: a CUFE update of order
// "0" with cashier 1's credentials, then an empty post. Replies and failures are ignored;
// each request waits at most `segundos`.
void CalentarPortal(db::Conexion& conexion, const QString& rutaLlave, int segundos);

} // namespace est
