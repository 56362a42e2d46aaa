#include "DefinicionesCatalogo.h"

namespace est {

FiltroBusqueda filtroBusqueda(const DefinicionCatalogo& def, int campo, const QString& texto) {
    FiltroBusqueda f;
    const CampoBusqueda& b = def.busquedas.value(campo, def.busquedas.value(0));
    const QString buscado = texto.trimmed().toUpper();
    f.orden = def.ordenFijo.isEmpty() ? b.columna : def.ordenFijo;
    f.leyenda = b.columna + QLatin1Char('=') + buscado;
    if (buscado.isEmpty() || buscado == QLatin1String("*")) {
        return f;
    }
    // STARTING WITH uses the column's index; CONTAINING ignores case.
    f.condicion = b.columna + (b.modo == Coincidencia::Empieza ? QStringLiteral(" STARTING WITH ?")
                                                               : QStringLiteral(" CONTAINING ?"));
    f.parametros = {buscado};
    return f;
}

DefinicionCatalogo catalogoTipoVehi() {
    DefinicionCatalogo d;
    d.caption = d.titulo = QStringLiteral("Tipos de Vehículo");
    d.cuerpo = QStringLiteral("* FROM TIPOVEHI");
    d.columnas = {{"Código", "CODTIPO"}, {"Descripción", "DESCRIP"}, {"Tarifa", "TARIFA"}};
    d.busquedas = {{"Código", "CODTIPO", "CODTIPO"}, {"Descripción", "DESCRIP", "DESCRIP"}};
    d.ordenInicial = QStringLiteral("DESCRIP");
    d.campoSeleccion = d.columnaSeleccion = QStringLiteral("CODTIPO");
    d.columnaDescripcion = QStringLiteral("DESCRIP");
    d.noEncontrado = QStringLiteral("Entidad no Encontrado!!!");
    return d;
}

DefinicionCatalogo catalogoMarca() {
    DefinicionCatalogo d;
    d.caption = d.titulo = QStringLiteral("Marcas de Vehículos");
    d.cuerpo = QStringLiteral("* FROM MARCA");
    d.columnas = {{"Código", "CODMARCA"}, {"Descripción", "DESCRIP"}};
    d.busquedas = {{"Código", "CODMARCA", "CODMARCA"}, {"Descripción", "DESCRIP", "DESCRIP"}};
    d.ordenInicial = QStringLiteral("DESCRIP");
    d.campoSeleccion = d.columnaSeleccion = QStringLiteral("CODMARCA");
    d.columnaDescripcion = QStringLiteral("DESCRIP");
    d.noEncontrado = QStringLiteral("Entidad no Encontrado!!!");
    return d;
}

DefinicionCatalogo catalogoVehiculo() {
    DefinicionCatalogo d;
    d.caption = QStringLiteral("Vehículo");
    d.titulo = QStringLiteral("Datos de los Vehículos");
    d.cuerpo = QStringLiteral(
        "V.*, T.CEDULA, T.NOMBRE, TV.CODTIPO, TV.DESCRIP AS NOMCLASE, M.CODMARCA, "
        "M.DESCRIP AS NOMMARCA FROM VEHICULO V LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
        "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
        "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID");
    d.columnas = {{"Placa", "PLACA"},
                  {"Cédula", "CEDULA"},
                  {"Nombre", "NOMBRE"},
                  {"Tipo Vehiculo", "NOMCLASE"}};
    d.busquedas = {{"Placa", "V.PLACA", "PLACA", Coincidencia::Empieza},
                   {"Cédula", "T.CEDULA", "CEDULA", Coincidencia::Contiene},
                   {"Nombre", "T.NOMBRE", "NOMBRE", Coincidencia::Contiene},
                   {"Clase", "TV.DESCRIP", "NOMCLASE", Coincidencia::Contiene}};
    d.ordenInicial = d.ordenFijo = QStringLiteral("V.PLACA");
    d.campoSeleccion = QStringLiteral("PLACA");
    d.columnaSeleccion = d.columnaDescripcion = QStringLiteral("V.PLACA");
    d.noEncontrado = QStringLiteral("Vehículo no Encontrado!!!");
    return d;
}

DefinicionCatalogo catalogoCajeros() {
    DefinicionCatalogo d;
    d.caption = d.titulo = QStringLiteral("Cajeros");
    d.cuerpo = QStringLiteral("* FROM CAJERO");
    d.columnas = {{"Código", "CODIGO"}, {"Nombre", "NOMBRE"}};
    d.busquedas = {{"Código", "CODIGO", "CODIGO"}, {"Nombre", "NOMBRE", "NOMBRE"}};
    d.ordenInicial = QStringLiteral("CODIGO");
    d.buscarPosicionando = true;
    d.campoSeleccion = d.columnaSeleccion = QStringLiteral("CODIGO");
    d.columnaDescripcion = QStringLiteral("NOMBRE");
    return d;
}

DefinicionCatalogo catalogoUsuarios() {
    DefinicionCatalogo d;
    d.caption = d.titulo = QStringLiteral("Usuarios");
    d.cuerpo = QStringLiteral("* FROM USUARIOS");
    d.columnas = {{"Código", "NOMBRE"}, {"Nombre", "DESCRIPCION"}};
    d.busquedas = {{"Código", "NOMBRE", "NOMBRE"}, {"Nombre", "DESCRIPCION", "DESCRIPCION"}};
    d.ordenInicial = QStringLiteral("NOMBRE");
    d.buscarPosicionando = true;
    d.campoSeleccion = d.columnaSeleccion = QStringLiteral("NOMBRE");
    d.columnaDescripcion = QStringLiteral("DESCRIPCION");
    return d;
}

DefinicionCatalogo catalogoTerceros() {
    DefinicionCatalogo d;
    d.caption = d.titulo = QStringLiteral("Terceros");
    d.cuerpo = QStringLiteral("T.*, C.NOMBRE AS NOMCIUDAD FROM TERCEROS T "
                              "LEFT JOIN CIUDANE C ON C.CODIGO = T.CODCIUDAD");
    d.columnas = {
        {"Cedula / NIT", "CEDULA"}, {"Nombre", "NOMBRE"}, {"Email", "EMAIL"}, {"Estado", "STATUS"}};
    d.busquedas = {{"Cedula", "T.CEDULA", "CEDULA"}, {"Nombre", "T.NOMBRE", "NOMBRE"}};
    d.ordenInicial = QStringLiteral("T.NOMBRE");
    d.campoSeleccion = QStringLiteral("CEDULA");
    d.columnaSeleccion = QStringLiteral("T.CEDULA");
    d.columnaDescripcion = QStringLiteral("T.NOMBRE");
    d.noEncontrado = QStringLiteral("Tercero no Encontrado!!!");
    return d;
}

DefinicionCatalogo catalogoCiudane() {
    DefinicionCatalogo d;
    d.caption = QStringLiteral("Ciudane");
    d.titulo = QStringLiteral("Ciudades");
    d.cuerpo = QStringLiteral("* FROM CIUDANE");
    d.columnas = {{"Codigo", "CODIGO"},
                  {"Nombre", "NOMBRE"},
                  {"Departamento", "DEPARTAMENTO"},
                  {"Código Postal", "CODPOSTAL"}};
    d.busquedas = {{"Codigo", "CODIGO", "CODIGO"}, {"Nombre", "NOMBRE", "NOMBRE"}};
    d.ordenInicial = QStringLiteral("NOMBRE");
    d.campoSeleccion = d.columnaSeleccion = QStringLiteral("CODIGO");
    d.columnaDescripcion = QStringLiteral("NOMBRE");
    d.noEncontrado = QStringLiteral("Ciudad no Encontrada!!!");
    return d;
}

} // namespace est
