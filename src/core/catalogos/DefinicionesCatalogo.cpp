#include "core/catalogos/DefinicionesCatalogo.h"

namespace est {

namespace {
QString y(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) {
        return a.isEmpty() ? b : a;
    }
    return QLatin1Char('(') + a + QStringLiteral(") AND (") + b + QLatin1Char(')');
}
} // namespace

FiltroBusqueda filtroBusqueda(const DefinicionCatalogo& def, int campo, const QString& texto) {
    FiltroBusqueda f;
    const CampoBusqueda& b = def.busquedas.value(campo, def.busquedas.value(0));
    const QString buscado = texto.trimmed().toUpper();
    f.orden = !b.orden.isEmpty() ? b.orden : def.ordenFijo.isEmpty() ? b.columna : def.ordenFijo;
    f.leyenda = QStringLiteral("Filtrado por ") + b.titulo + QStringLiteral(": ") + buscado;
    f.condicion = def.condicionFija;
    if (buscado.isEmpty() || buscado == QLatin1String("*")) {
        if (!def.ordenTodo.isEmpty()) {
            f.orden = def.ordenTodo;
        }
        return f;
    }
    switch (b.modo) {
    case Coincidencia::Empieza: // STARTING WITH uses the column's index
        f.condicion = y(b.columna + QStringLiteral(" STARTING WITH ?"), f.condicion);
        f.parametros = {buscado};
        break;
    case Coincidencia::Contiene: // CONTAINING ignores case
        f.condicion = y(b.columna + QStringLiteral(" CONTAINING ?"), f.condicion);
        f.parametros = {buscado};
        break;
    case Coincidencia::FechaIgual: {
        // A text that is no date binds NULL: nothing matches.
        const QDate fecha = QDate::fromString(buscado, QStringLiteral("d/M/yyyy"));
        f.condicion = y(b.columna + QStringLiteral(" = ?"), f.condicion);
        f.parametros = {fecha.isValid() ? QVariant(fecha) : QVariant()};
        break;
    }
    }
    return f;
}

FiltroBusqueda filtroInicial(const DefinicionCatalogo& def) {
    return {def.condicionFija, {}, def.ordenInicial, {}};
}

FiltroBusqueda filtroInicialHistorico(const QDate& dia, const QVariant& ventasDelDia) {
    const DefinicionCatalogo def = catalogoHistorico();
    return {
        y(QStringLiteral("H.FECHAINI = ? OR H.FECHAFIN = ? OR H.VENTASID = ?"), def.condicionFija),
        {dia, dia, ventasDelDia},
        def.ordenInicial,
        {}};
}

DefinicionCatalogo catalogoTipoVehi() {
    DefinicionCatalogo d;
    d.caption = d.titulo = QStringLiteral("Tipos de Vehículo");
    d.cuerpo = QStringLiteral("* FROM TIPOVEHI");
    d.columnas = {{"Código", "CODTIPO"},
                  {"Descripción", "DESCRIP"},
                  {"Tarifa", "TARIFA", 0, true},
                  {"Tarifa Cuarto", "TARIFCUARTA", 0, true},
                  {"Facturación", "TIPOFACT"},
                  {"Tarifa Minuto", "TARIFMINUTO", 0, true},
                  {"Tope Minuto", "TOPEMINUTO", 0, true},
                  {"Tarifa Día", "TARIFDIA", 0, true},
                  {"Cupos", "CUPOS"}};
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

DefinicionCatalogo catalogoMovimiento() {
    DefinicionCatalogo d;
    d.caption = QStringLiteral("Movimiento de Vehículos");
    d.titulo = QStringLiteral("Movimiento de Entradas y Salidas");
    d.cuerpo = QStringLiteral(
        "M.*, V.PLACA, MA.DESCRIP AS MARC, TV.DESCRIP AS TIPO, C.CODIGO AS CODCAJERO "
        "FROM MOVIMIENTO M LEFT JOIN VEHICULO V ON V.VEHID = M.VEHID "
        "LEFT JOIN MARCA MA ON MA.MARCAID = V.MARCAID "
        "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
        "LEFT JOIN CAJERO C ON C.CAJEROID = M.CAJEROID");
    d.columnas = {{"Placa", "PLACA", 80},
                  {"Fecha Ent.", "FECHAINI", 70},
                  {"Hora Ent.", "HORAINI", 70},
                  {"Nº Tique", "VERIFI", 200}};
    d.busquedas = {
        {"Fecha", "M.FECHAINI", "FECHAINI", Coincidencia::FechaIgual, "M.FECHAINI, M.HORAINI"},
        {"No. Tique", "M.VERIFI", "VERIFI", Coincidencia::Empieza},
        {"Placa", "V.PLACA", "PLACA", Coincidencia::Empieza},
    };
    d.ordenInicial = QStringLiteral("V.PLACA");
    d.campoSeleccion = QStringLiteral("VERIFI");
    d.columnaSeleccion = QStringLiteral("M.VERIFI");
    d.columnaDescripcion = QStringLiteral("V.PLACA");
    d.noEncontrado = QStringLiteral("Movimiento no Encontrado!!!");
    return d;
}

DefinicionCatalogo catalogoHistorico() {
    DefinicionCatalogo d;
    d.caption = QStringLiteral("Movimiento Histórico");
    d.titulo = QStringLiteral("Movimiento Histórico de Entradas y Salidas");
    // Every invoice has its vehicle (VEHID is required): an inner join lets a plate search
    // start from the plate's index instead of reading every invoice. The cashiers are shown
    // by the detail labels, not joined here.
    // The long message columns of the electronic invoice stay out of the list: each row of
    // the operating day is sorted before the first page is shown, and they would make every
    // sorted row some 4 KB wide. Every column the detail view shows must be selected here.
    d.cuerpo = QStringLiteral(
        "H.HMOVID, H.VEHID, H.FECHAINI, H.HORAINI, H.FECHAFIN, H.HORAFIN, H.VERIFI, H.CAJEROID, "
        "H.CAJEROSID, H.VENTASID, H.CONS, H.CODPREFIJO, H.TIPO, H.VALOR, H.DESCU, H.SUBTOTAL, "
        "H.IVA, H.TOTAL, H.TOTADICIONAL, H.VRTARIFA, H.RECARGO, H.HORAS, H.FORMPAGO, "
        "H.FECHAPAGO, H.CUFE, H.ESTADODIAN, H.STATUS, V.PLACA, "
        // an annulled exit keeps its invoice number and stores a total of 0; a stay billed
        // at 0 takes the "00" series instead
        "CASE WHEN H.CODPREFIJO <> '00' AND H.TOTAL = 0 THEN 'ANULADA' END AS ANULADA "
        "FROM HISTOMOV H "
        "JOIN VEHICULO V ON V.VEHID = H.VEHID");
    d.columnas = {{"Prefijo", "CODPREFIJO"},
                  {"Número", "CONS", 95},
                  {"Nº Tique", "VERIFI", 120},
                  {"Placa", "PLACA", 70},
                  {"Fecha Ent.", "FECHAINI", 70},
                  {"Hora Ent.", "HORAINI", 70},
                  {"Fecha Fin", "FECHAFIN", 70},
                  {"Hora Fin", "HORAFIN", 70},
                  {"Total", "TOTAL", 105, true},
                  {"Anulada", "ANULADA"},
                  {"Estado", "STATUS"},
                  {"Estado DIAN", "ESTADODIAN"},
                  {"Cufe", "CUFE"}};
    d.busquedas = {
        {"Prefijo y Número", "H.CODPREFIJO || H.CONS", "CONS", Coincidencia::Empieza,
         "H.CODPREFIJO, H.HMOVID"},
        {"Número", "H.CONS", "CONS", Coincidencia::Empieza},
        {"Cód. Verificación", "H.VERIFI", "VERIFI", Coincidencia::Empieza},
        {"Fecha Inicio", "H.FECHAINI", "FECHAINI", Coincidencia::FechaIgual,
         "H.FECHAINI DESC, H.HORAINI DESC"},
        {"Placa", "V.PLACA", "PLACA", Coincidencia::Empieza},
    };
    d.condicionFija = QStringLiteral("H.CODPREFIJO IS NOT NULL");
    d.ordenTodo = QStringLiteral("H.HMOVID");
    d.ordenInicial = QStringLiteral("H.CODPREFIJO, H.HMOVID");
    d.campoSeleccion = QStringLiteral("VERIFI");
    d.columnaSeleccion = QStringLiteral("H.VERIFI");
    d.columnaDescripcion = QStringLiteral("H.HMOVID");
    d.noEncontrado = QStringLiteral("Historico no Encontrado!!!");
    return d;
}

} // namespace est
