#include "ui/parking/TTerceros.h"

#include "core/comun/Avisos.h"
#include "core/db/SqlGenerico.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

#include <QMenu>

namespace est::ui {

TTerceros::TTerceros(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TTerceros, catalogoTerceros(), padre) {
    setObjectName(QStringLiteral("TTerceros"));
    agregarTexto(QStringLiteral("CEDULA"), QStringLiteral("Cedula / NIT"), {}, 20, true);
    agregarTexto(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), QStringLiteral("DBNombre"),
                 120, true);
    agregarTexto(QStringLiteral("EMAIL"), QStringLiteral("Email"), QStringLiteral("DBEmail"), 200);
    enlazarCodigo(agregarTexto(QStringLiteral("CODCIUDAD"), QStringLiteral("Ciudad"),
                               QStringLiteral("EdCiudad"), 8),
                  {.etiqueta = QStringLiteral("lblCiudad"),
                   .columnaFila = QStringLiteral("NOMCIUDAD"),
                   .describir = [this](const QString& codigo) {
                       return BuscarValor(datos_.global().conexion(), codigo,
                                          QStringLiteral("CIUDANE"), QStringLiteral("NOMBRE"),
                                          QStringLiteral("CODIGO"));
                   }});
    agregarCasilla(QStringLiteral("JURIDICA"), QStringLiteral("Naturaleza Jurídica"),
                   QStringLiteral("DBJuridica"));
    menu()->addAction(QStringLiteral("Cargar Tercero en Portal KRV"), this, [this] {
        const db::Fila* f = filaActual();
        const QString cajero = datos_.global().sesion().CajeroActual;
        if (!f || cajero.isEmpty() || !datos_.subirTerceroPortal) {
            return;
        }
        if (!BuscarValor(datos_.global().conexion(), cajero, QStringLiteral("CAJERO"),
                         QStringLiteral("EMPRESAPORTAL"), QStringLiteral("CAJEROID"))
                 .trimmed()
                 .isEmpty()) {
            datos_.subirTerceroPortal(f->texto(QStringLiteral("CEDULA")));
            refrescar();
        }
    });
    menu()->addAction(QStringLiteral("Resultado Portal KRV"), this, [this] {
        if (const db::Fila* f = filaActual()) {
            datos_.global().avisos().informacion(f->texto(QStringLiteral("RESULTS")));
        }
    });
}

} // namespace est::ui
