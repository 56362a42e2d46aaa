#include "core/ajustes/Contadores.h"
#include "core/comun/Validacion.h"
#include "core/db/Reintento.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

namespace est {

using L = Asiento::Llave;

namespace {

const QString kFechas =
    QStringLiteral("La fecha final del Contrato debe ser mayor a la fecha Inicial");

// Start not later than end; an unreadable start is the wrong field, else the end is.
Chequeo fechasEnOrden() {
    return [](Registro& reg, TDatosPar&) -> std::optional<Falla> {
        const QDate inicio = fechaDe(reg.valor("FECHAINI"));
        const QDate fin = fechaDe(reg.valor("FECHAFIN"));
        if (!inicio.isValid()) {
            return Falla{"FECHAINI", kFechas};
        }
        if (!fin.isValid() || inicio > fin) {
            return Falla{"FECHAFIN", kFechas};
        }
        return std::nullopt;
    };
}

QString numeroContrato(db::Conexion& conexion, const QVariant& contraid) {
    const auto fila = conexion.primera("SELECT NUMCONT FROM CONTRATO WHERE CONTRAID = ?",
                                       {contraid.toLongLong()});
    return fila ? fila->texto(0) : QString();
}

} // namespace

int GenerarMensualidades(db::Conexion& conexion, qlonglong contraid, const QDate& inicio,
                         const QDate& fin) {
    // Two terminals may find the contract without instalments at once. The unique key on
    // (CONTRAID, CONSEC) makes the second one's insert wait for the first and then fail; the
    // retry reads the schedule the first one committed and adds nothing.
    return db::reintentarEnConflicto(
        [&] {
            auto t = conexion.iniciar();
            if (t.primera("SELECT FIRST 1 1 FROM CONDET WHERE CONTRAID = ?", {contraid})) {
                return 0;
            }
            const int n = static_cast<int>(inicio.daysTo(fin) / 30);
            for (int k = 1; k <= n; ++k) {
                const QDate desde = inicio.addDays(31LL * (k - 1));
                t.ejecutar("INSERT INTO CONDET (CONTRAID, CONSEC, FECHAINI, FECHAFIN) VALUES "
                           "(?, ?, ?, ?)",
                           {contraid, k, desde, desde.addDays(30)});
            }
            t.confirmar();
            return std::max(n, 0);
        },
        true);
}

ReglaTabla reglaContrato() {
    ReglaTabla r;
    r.tabla = QStringLiteral("CONTRATO");
    r.columnas = {"CONTRAID", "VEHID",    "NUMCONT", "OBSERVA",
                  "FECHAINI", "FECHAFIN", "REPET",   "VALOR"};
    r.calculados = {"PLACA", "CEDULA"};
    r.columnaClave = QStringLiteral("NUMCONT");
    r.prefijoCodigo = QStringLiteral("08");
    r.rutina = RutinaAuditoria::Cajero;
    r.rutinaCancelar = RutinaAuditoria::Administrador;
    r.grabarNuevo = {"1", "Insertar Contrato Nº: ", L::TalCual};
    r.grabarEdicion = {"2", "Editar Contrato Nº: ", L::TalCual};
    r.borrar = {"4", "Borrar Contrato Nº: ", L::TalCual};
    r.cancelarInsercion = {"5", "Cancelar Inserción de Contrato", L::Ninguna};
    r.cancelarEdicion = {"5", "Cancelar Edición de Contrato", L::TalCual};
    r.chequeos = {
        chequeos::existe("PLACA", "VEHICULO", "PLACA", "VEHID", "VEHID", "Vehículo NO EXISTE!!!"),
        chequeos::requerido("VALOR", "Debe digitar un Valor para el Contrato "),
        chequeos::monto("VALOR", QStringLiteral("el contrato"), 0.01),
        fechasEnOrden(),
        // A term of at most ten years: its instalments are generated one per month.
        [](Registro& reg, TDatosPar&) -> std::optional<Falla> {
            if (auto motivo = validacion::contrato(reg.valor("VALOR").toDouble(),
                                                   fechaDe(reg.valor("FECHAINI")),
                                                   fechaDe(reg.valor("FECHAFIN")))) {
                return Falla{"FECHAFIN", *motivo};
            }
            return std::nullopt;
        },
        // Last: a contract refused by an earlier check uses up no number.
        [](Registro& reg, TDatosPar& datos) -> std::optional<Falla> {
            if (reg.valor("NUMCONT").toString().trimmed().isEmpty()) {
                reg.fijar("NUMCONT", datos.global().contadores().SiguienteContrato());
            }
            if (reg.valor("NUMCONT").toString().trimmed().isEmpty()) {
                return Falla{"NUMCONT", "número de Contrato no válido!!!"};
            }
            return std::nullopt;
        },
    };
    // Instalments are created at the insert, or at the first save that finds none.
    r.despuesDeGrabar = [](const Registro& reg, TDatosPar& datos, bool) {
        GenerarMensualidades(datos.global().conexion(), reg.valor("CONTRAID").toLongLong(),
                             fechaDe(reg.valor("FECHAINI")), fechaDe(reg.valor("FECHAFIN")));
    };
    r.releer = QStringLiteral("SELECT C.*, V.PLACA, T.CEDULA FROM CONTRATO C "
                              "JOIN VEHICULO V ON V.VEHID = C.VEHID "
                              "LEFT JOIN TERCEROS T ON T.TERID = V.TERID WHERE 1 = 1");
    r.aliasReleer = QStringLiteral("C");
    r.camposRecordados = 2;
    r.confirmarBorrado = QStringLiteral("Desea Eliminar el Contrato ?");
    r.rechazoBorrado = QStringLiteral("Contrato tiene movimiento. No se puede Eliminar!!!");
    r.borradoEnTransaccion = true;
    return r;
}

ReglaTabla reglaConDet() {
    ReglaTabla r;
    r.tabla = QStringLiteral("CONDET");
    r.columnas = {"CONDETID",  "CONTRAID", "CONSEC",   "FECHAINI", "FECHAFIN",
                  "FECHAPAGO", "NUMFACT",  "CAJEROID", "VALOR",    "SUBTOTAL",
                  "IVA",       "DESCU",    "TOTAL"};
    r.columnaClave = QStringLiteral("CONSEC");
    r.textoClave = [](const Registro& reg, TDatosPar& datos) {
        return reg.valor("CONSEC").toString() + QStringLiteral(" del Contrato ") +
               numeroContrato(datos.global().conexion(), reg.valor("CONTRAID"));
    };
    r.prefijoCodigo = QStringLiteral("08");
    r.rutina = r.rutinaCancelar = RutinaAuditoria::Cajero;
    r.grabarNuevo = {"1", "Insertar Mensualidad ", L::TalCual};
    r.grabarEdicion = {"2", "Editar mensualidad ", L::TalCual};
    r.borrar = {"4", "Borrar mensualidad ", L::TalCual};
    r.chequeos = {
        [](Registro& reg, TDatosPar& datos) -> std::optional<Falla> {
            if (datos.ContratoActual.toString().trimmed().isEmpty()) {
                return Falla{"CONSEC", "Contrato NO EXISTE!!!"};
            }
            reg.fijar("CONTRAID", datos.ContratoActual.toLongLong());
            return std::nullopt;
        },
        chequeos::requerido("CONSEC", "debe digitar un número de mensualidad!!!"),
        fechasEnOrden(),
    };
    r.camposRecordados = 2;
    r.impideBorrar = [](const Registro& reg, TDatosPar&) -> std::optional<QString> {
        if (reg.valor("FECHAPAGO").isValid() &&
            !reg.valor("FECHAPAGO").toString().trimmed().isEmpty()) {
            return QStringLiteral("Mensualidad pagada no se puede borrar");
        }
        return std::nullopt;
    };
    r.confirmarBorrado = QStringLiteral("Desea Eliminar Mensualidad ?");
    r.rechazoBorrado = QStringLiteral("Los datos han sido modificados por otro usuario");
    return r;
}

} // namespace est
