#include "ui/parking/TUsuarios.h"

#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

namespace est::ui {

TUsuarios::TUsuarios(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TUsuarios, catalogoUsuarios(), padre) {
    setObjectName(QStringLiteral("TUsuarios"));
    agregarTexto(QStringLiteral("NOMBRE"), QStringLiteral("Código"), {}, 10, true);
    agregarTexto(QStringLiteral("DESCRIPCION"), QStringLiteral("Nombre"),
                 QStringLiteral("DBDescripcion"), 40);
    agregarClave(QStringLiteral("CLAVE"), QStringLiteral("Contraseña"), QStringLiteral("DBClave"),
                 10);
}

} // namespace est::ui
