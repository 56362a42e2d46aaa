#include "core/reglas/ReglasCatalogos.h"

namespace est {

using L = Asiento::Llave;

namespace {

// What both stays check before a post: the plate and the entry cashier typed in the window
// exist (their keys are stored) and the ticket code was computed.
std::vector<Chequeo> chequeosEstadia() {
    return {
        chequeos::existe("PLACA", "VEHICULO", "PLACA", "VEHID", "VEHID", "Vehículo NO EXISTE!!!"),
        chequeos::existe("CODCAJERO", "CAJERO", "CODIGO", "CAJEROID", "CAJEROID",
                         "Cajero NO EXISTE!!!"),
        chequeos::requerido("VERIFI", "Código de Verificación  NO EXISTE!!!"),
    };
}

void asientosEstadia(ReglaTabla& r, const QString& nombre) {
    r.insertar = {QStringLiteral("1"), QStringLiteral("Insertar ") + nombre, L::Ninguna};
    r.editar = {QStringLiteral("2"), QStringLiteral("Editar ") + nombre, L::TalCual};
    r.grabarNuevo = {QStringLiteral("3"), QStringLiteral("Grabar ") + nombre + QLatin1Char(' '),
                     L::TalCual};
    r.grabarEdicion = {QStringLiteral("3"), QStringLiteral("Grabar ") + nombre, L::TalCual};
    r.cancelarInsercion = {QStringLiteral("5"), QStringLiteral("Cancelar Inserción de ") + nombre,
                           L::Ninguna};
    r.cancelarEdicion = {QStringLiteral("5"), QStringLiteral("Cancelar Edición de ") + nombre,
                         L::Recortada};
}

} // namespace

ReglaTabla reglaMovimiento() {
    ReglaTabla r;
    r.tabla = QStringLiteral("MOVIMIENTO");
    r.columnas = {"MOVID", "VEHID", "FECHAINI", "HORAINI", "VERIFI", "CAJEROID", "FACSERADI"};
    r.calculados = {"PLACA", "CODCAJERO"};
    r.columnaClave = QStringLiteral("VERIFI");
    r.prefijoCodigo = QStringLiteral("03");
    asientosEstadia(r, QStringLiteral("Movimiento"));
    r.borrar = {QStringLiteral("4"), QStringLiteral("Borrar Movimiento"), L::Recortada};
    r.chequeos = chequeosEstadia();
    r.confirmarBorrado = QStringLiteral("Desea eliminar el Movimiento?");
    r.rechazoBorrado = QStringLiteral("Este registro tiene movimiento. No se puede Eliminar!!!");
    return r;
}

ReglaTabla reglaHistorico() {
    ReglaTabla r;
    r.tabla = QStringLiteral("HISTOMOV");
    r.columnas = {"HMOVID",  "VEHID",  "FECHAINI", "HORAINI",  "FECHAFIN",
                  "HORAFIN", "VERIFI", "CAJEROID", "CAJEROSID"};
    r.calculados = {"PLACA", "CODCAJERO", "CODCAJEROS"};
    r.columnaClave = QStringLiteral("VERIFI");
    r.prefijoCodigo = QStringLiteral("06");
    asientosEstadia(r, QStringLiteral("Historico de Movimiento"));
    r.chequeos = chequeosEstadia();
    r.chequeos.push_back(chequeos::existe("CODCAJEROS", "CAJERO", "CODIGO", "CAJEROID", "CAJEROSID",
                                          "Cajero NO EXISTE!!!"));
    // An invoice is never deleted.
    r.refusoBorrar = QStringLiteral("No se puede Borrar movimiento");
    return r;
}

} // namespace est
