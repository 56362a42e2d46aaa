#include "ui/parking/TMarca.h"

#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

namespace est::ui {

TMarca::TMarca(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TMarca, catalogoMarca(), padre) {
    setObjectName(QStringLiteral("TMarca"));
    agregarTexto(QStringLiteral("CODMARCA"), QStringLiteral("Código"), {}, 2, true);
    agregarTexto(QStringLiteral("DESCRIP"), QStringLiteral("Descripción"),
                 QStringLiteral("DBDescrip"), 20, true);
}

} // namespace est::ui
