#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace est {

class Portal;
class TGlobalPar;

// Customers the portal does not hold yet (STATUS other than "OK", null included) whose CEDULA
// lies between the two texts, both included, compared as text; in CEDULA order.
std::vector<QString> TercerosPorSubir(TGlobalPar& global, const QString& desde,
                                      const QString& hasta);

// Uploads those customers one by one (Portal::jsonTercero). A signed-in cashier without a
// portal company is refused with "Debe parametrizar datos de Portal en el cajero" (false).
// `alSubir` is told each CEDULA with its reply.
bool SubirTercerosPortal(TGlobalPar& global, Portal& portal, const QString& desde,
                         const QString& hasta,
                         const std::function<void(const QString&, const QString&)>& alSubir = {});

} // namespace est
