#include "app/MenuTarifas.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/db/ErrorBD.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/TarifasVigentes.h"
#include "ui/core/TPrincipalP.h"
#include "ui/report/SalidaVentana.h"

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
            avisarErrorBD(global.avisos(), e);
        }
    });
}

} // namespace est
