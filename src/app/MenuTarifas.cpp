#include "MenuTarifas.h"

#include "Avisos.h"
#include "TGlobalPar.h"
#include "TarifasVigentes.h"
#include "core/TPrincipalP.h"
#include "db/ErrorBD.h"
#include "report/SalidaVentana.h"

#include <QCoreApplication>

namespace est {

void conectarTarifasVigentes(ui::TPrincipalP& principal, TGlobalPar& global,
                             ui::SalidaVentana& salida) {
    principal.abrirCon(QStringLiteral("Tarifas Vigentes"), [&global, &salida] {
        try {
            TarifasVigentes aviso(global, QCoreApplication::applicationDirPath());
            if (const auto documento = aviso.preparar()) {
                salida.vistaPrevia(*documento);
            }
        } catch (const db::ErrorBD& e) {
            global.avisos().error(e.texto());
        }
    });
}

} // namespace est
