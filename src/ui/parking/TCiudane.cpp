#include "ui/parking/TCiudane.h"

#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

namespace est::ui {

TCiudane::TCiudane(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TCiudane, catalogoCiudane(), padre) {
    setObjectName(QStringLiteral("TCiudane"));
    agregarTexto(QStringLiteral("CODIGO"), QStringLiteral("Codigo"), {}, 8);
    agregarTexto(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), QStringLiteral("DBNombre"), 70,
                 true);
    agregarTexto(QStringLiteral("CODPOSTAL"), QStringLiteral("Código Postal"),
                 QStringLiteral("DBCodPostal"), 6);
    agregarTexto(QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamento"),
                 QStringLiteral("DBDepartamento"), 30);
}

} // namespace est::ui
