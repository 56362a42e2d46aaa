#include "core/catalogos/CatalogosContrato.h"

namespace est {

DefinicionCatalogo catalogoContrato() {
    DefinicionCatalogo d;
    d.caption = QStringLiteral("Contratos");
    d.titulo = QStringLiteral("Datos del Contrato");
    d.cuerpo =
        QStringLiteral("C.*, V.PLACA, V.LINEA, T.CEDULA, T.NOMBRE, TV.DESCRIP AS NOMCLASE, "
                       "M.DESCRIP AS NOMMARCA FROM CONTRATO C JOIN VEHICULO V ON V.VEHID = C.VEHID "
                       "LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                       "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
                       "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID");
    d.columnas = {{"Nº Contrato", "NUMCONT"},   {"Placa", "PLACA"},
                  {"Identificación", "CEDULA"}, {"Fecha Inicial", "FECHAINI"},
                  {"Fecha Final", "FECHAFIN"},  {"Valor", "VALOR", 0, true}};
    // The value is matched on its whole pesos as digits ("1500" finds 150000).
    d.busquedas = {
        {"Nº Contrato", "C.NUMCONT", "NUMCONT", Coincidencia::Empieza},
        {"Placa", "V.PLACA", "PLACA", Coincidencia::Empieza},
        {"Fecha Inicio", "C.FECHAINI", "FECHAINI", Coincidencia::FechaIgual},
        {"Valor", "CAST(C.VALOR AS INTEGER)", "VALOR", Coincidencia::Empieza, "C.VALOR"},
    };
    d.ordenInicial = QStringLiteral("C.NUMCONT");
    d.campoSeleccion = QStringLiteral("NUMCONT");
    d.columnaSeleccion = d.columnaDescripcion = QStringLiteral("C.NUMCONT");
    d.noEncontrado = QStringLiteral("Contrato no Encontrado!!!");
    return d;
}

FiltroBusqueda filtroInicialContrato(const QDate& hoy) {
    return {QStringLiteral("C.FECHAFIN <= ?"),
            {QDate(hoy.year(), hoy.month(), 1)},
            QStringLiteral("C.NUMCONT"),
            {}};
}

FiltroBusqueda filtroContratosDePlaca(const QString& placa) {
    return {QStringLiteral("V.PLACA = ?"),
            {placa.trimmed().toUpper()},
            QStringLiteral("C.NUMCONT"),
            {}};
}

DefinicionCatalogo catalogoMensualidad() {
    DefinicionCatalogo d;
    d.caption = QStringLiteral(" Mensualidades del Contrato No. ");
    d.titulo = QStringLiteral("Mensualidades del Contrato");
    d.cuerpo = QStringLiteral("D.*, C.NUMCONT, V.PLACA FROM CONDET D "
                              "JOIN CONTRATO C ON C.CONTRAID = D.CONTRAID "
                              "JOIN VEHICULO V ON V.VEHID = C.VEHID");
    d.columnas = {{"Mes", "CONSEC"},
                  {"Fecha Inicial", "FECHAINI"},
                  {"Fecha Final", "FECHAFIN"},
                  {"Fecha Pago", "FECHAPAGO"},
                  {"Valor Pagado", "VALOR", 0, true}};
    d.busquedas = {
        {"Nº Contrato", "C.NUMCONT", "NUMCONT", Coincidencia::Empieza},
        {"Placa", "V.PLACA", "PLACA", Coincidencia::Empieza},
    };
    d.ordenInicial = QStringLiteral("D.CONTRAID, D.CONSEC");
    d.campoSeleccion = QStringLiteral("CONSEC");
    d.columnaSeleccion = QStringLiteral("D.CONSEC");
    d.columnaDescripcion = QStringLiteral("D.CONSEC");
    d.noEncontrado = QStringLiteral("Contrato no Encontrado!!!");
    return d;
}

FiltroBusqueda filtroMensualidadesDe(qlonglong contraid) {
    return {
        QStringLiteral("D.CONTRAID = ?"), {contraid}, QStringLiteral("D.CONTRAID, D.CONSEC"), {}};
}

} // namespace est
