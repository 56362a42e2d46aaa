#include "core/reglas/ReglasCatalogos.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"

#include <cmath>

namespace est {

using L = Asiento::Llave;

namespace {

// The eight audit rows of a table whose texts follow the common pattern.
void asientos(ReglaTabla& r, const QString& insertar, const QString& editar,
              const QString& grabarNuevo, const QString& grabarEdicion, const QString& borrar,
              const QString& cancelarInsercion, const QString& cancelarEdicion,
              const QString& conflicto) {
    r.insertar = {QStringLiteral("1"), insertar, L::Ninguna};
    r.editar = {QStringLiteral("2"), editar, L::TalCual};
    r.grabarNuevo = {QStringLiteral("3"), grabarNuevo, L::TalCual};
    r.grabarEdicion = {QStringLiteral("3"), grabarEdicion, L::TalCual};
    r.borrar = {QStringLiteral("4"), borrar, L::Recortada};
    r.cancelarInsercion = {QStringLiteral("5"), cancelarInsercion, L::Ninguna};
    r.cancelarEdicion = {QStringLiteral("5"), cancelarEdicion, L::Recortada};
    r.conflicto = {QStringLiteral("5"), conflicto, L::Recortada};
}

// Most spaces a vehicle type may have.
constexpr int kMaximoCupos = 99999;

bool vacioOCero(const QVariant& v) {
    const QString t = v.toString().trimmed();
    return t.isEmpty() || t.toDouble() == 0.0;
}

bool porMinuto(const Registro& reg) {
    return reg.valor("TIPOFACT").toString().trimmed().toUpper() == QLatin1String("MINUTOS");
}

} // namespace

QDate fechaDe(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QString) {
        return QDate::fromString(valor.toString().trimmed(), QStringLiteral("d/M/yyyy"));
    }
    return valor.toDate();
}

QString MascaraToken(const QString& token) {
    if (token.isEmpty()) {
        return {};
    }
    return token.left(3) + QString(34, QLatin1Char('.')) + token.right(2);
}

ReglaTabla reglaTipoVehi() {
    ReglaTabla r;
    r.tabla = QStringLiteral("TIPOVEHI");
    r.columnas = {"TIPVEHID",    "CODTIPO",      "DESCRIP",      "TARIFA",
                  "TARIFCUARTA", "TARIF2CUARTO", "TARIF3CUARTO", "TIPOFACT",
                  "TARIFMINUTO", "TOPEMINUTO",   "TARIFDIA",     "CUPOS"};
    r.columnaClave = QStringLiteral("CODTIPO");
    r.prefijoCodigo = QStringLiteral("02");
    asientos(r, "Insertar Tipo de Vehículo", "Editar Tipo de Vehículo ", "Grabar Tipo de Vehículo ",
             "Grabar Tipo de Vehículo ", "Borrar Tipo de Vehículo ",
             "Cancelar Inserción de Tipo de Vehículo", "Cancelar Edición del Tipo de Vehículo ",
             "El sistema canceló la edición del Tipo de Vehículo ");
    r.chequeos = {
        chequeos::requerido("CODTIPO", "Debe asignar un Código al Tipo de Vehículo"),
        // Every rate and the cap are amounts: nan, inf or a negative one would price every
        // stay of the type wrong from then on.
        chequeos::monto("TARIFA", QStringLiteral("la tarifa por hora")),
        chequeos::monto("TARIFCUARTA", QStringLiteral("la tarifa por 1 cuarto")),
        chequeos::monto("TARIF2CUARTO", QStringLiteral("la tarifa por 2 cuartos")),
        chequeos::monto("TARIF3CUARTO", QStringLiteral("la tarifa por 3 cuartos")),
        chequeos::monto("TARIFMINUTO", QStringLiteral("la tarifa por minuto")),
        chequeos::monto("TOPEMINUTO", QStringLiteral("el tope por minuto")),
        chequeos::monto("TARIFDIA", QStringLiteral("la tarifa por día")),
        // A type billed by the minute needs no hour rate.
        [](Registro& reg, TDatosPar& datos) -> std::optional<Falla> {
            if (porMinuto(reg)) {
                return std::nullopt;
            }
            return chequeos::requerido("TARIFA",
                                       "Debe asignar una Tarifa al Tipo de Vehículo")(reg, datos);
        },
        [](Registro& reg, TDatosPar&) -> std::optional<Falla> {
            const QString tipo = reg.valor("TIPOFACT").toString().trimmed().toUpper();
            if (tipo != QLatin1String("HORAS") && tipo != QLatin1String("CUARTOS") &&
                tipo != QLatin1String("MINUTOS")) {
                return Falla{"TIPOFACT", "Debe asignar un Tipo de Facturación"};
            }
            return std::nullopt;
        },
        // Billing by the minute: a rate above 0, never above the legal cap when one is set.
        [](Registro& reg, TDatosPar&) -> std::optional<Falla> {
            if (porMinuto(reg) && vacioOCero(reg.valor("TARIFMINUTO"))) {
                return Falla{"TARIFMINUTO",
                             "Debe asignar una Tarifa por Minuto al Tipo de Vehículo"};
            }
            const double tarifa = reg.valor("TARIFMINUTO").toDouble();
            const double tope = reg.valor("TOPEMINUTO").toDouble();
            if (!vacioOCero(reg.valor("TOPEMINUTO")) && tarifa > tope) {
                return Falla{"TARIFMINUTO",
                             QStringLiteral("La tarifa por minuto supera el tope legal de ") +
                                 lib::Pesos(tope)};
            }
            return std::nullopt;
        },
        // With fractional billing a type billed by quarters needs all four rates; a rate of
        // zero counts as missing.
        [](Registro& reg, TDatosPar& datos) -> std::optional<Falla> {
            if (reg.valor("TIPOFACT").toString().trimmed().toUpper() != QLatin1String("CUARTOS") ||
                !datos.global().ajustes().get(Ajuste::FacturaFraccion)) {
                return std::nullopt;
            }
            const std::pair<const char*, const char*> tarifas[] = {
                {"TARIFA", "Debe asignar un valor a la Tarifa por Hora al Tipo de Vehículo"},
                {"TARIFCUARTA",
                 "Debe asignar un valor a la Tarifa por 1 Cuarto al Tipo de Vehículo"},
                {"TARIF2CUARTO",
                 "Debe asignar un valor a la Tarifa por 2 Cuarto al Tipo de Vehículo"},
                {"TARIF3CUARTO",
                 "Debe asignar un valor a la Tarifa por 3 Cuarto al Tipo de Vehículo"},
            };
            for (const auto& [campo, mensaje] : tarifas) {
                if (vacioOCero(reg.valor(QLatin1String(campo)))) {
                    return Falla{QLatin1String(campo), QString::fromUtf8(mensaje)};
                }
            }
            return std::nullopt;
        },
    };
    // The spaces of the type: empty or 0 sets no limit, otherwise a whole number of spaces.
    r.chequeos.push_back([](Registro& reg, TDatosPar&) -> std::optional<Falla> {
        const QString texto = reg.valor("CUPOS").toString().trimmed();
        bool entero = false;
        const double cupos = texto.toDouble(&entero);
        if (!texto.isEmpty() &&
            (!entero || cupos < 0 || cupos > kMaximoCupos || cupos != std::floor(cupos))) {
            return Falla{"CUPOS", QStringLiteral("Los cupos deben ser un número entero entre 0 y "
                                                 "%1 (0: sin límite)")
                                      .arg(kMaximoCupos)};
        }
        return std::nullopt;
    });
    // TARIFA is required by the table: a type billed by the minute without one stores 0.
    r.antesDeEscribir = [](Registro& reg, TDatosPar&) {
        if (porMinuto(reg) && reg.valor("TARIFA").toString().trimmed().isEmpty()) {
            reg.fijar("TARIFA", 0.0);
        }
    };
    r.confirmarBorrado = QStringLiteral("Desea eliminar el Tipo de Vehículo?");
    r.rechazoBorrado = QStringLiteral("Tipo de Vehículo tiene movimiento. No se puede Eliminar!!!");
    return r;
}

ReglaTabla reglaMarca() {
    ReglaTabla r;
    r.tabla = QStringLiteral("MARCA");
    r.columnas = {"MARCAID", "CODMARCA", "DESCRIP"};
    r.columnaClave = QStringLiteral("CODMARCA");
    r.prefijoCodigo = QStringLiteral("05");
    asientos(r, "Insertar Marca de Vehículo", "Editar Marca de Vehículo ",
             "Grabar Marca de Vehículo ", "Grabar Marca de Vehículo ", "Borrar Marca de Vehículo ",
             "Cancelar Inserción de Marca de Vehículo", "Cancelar Edición de Marca de Vehículo ",
             "El sistema canceló la edición de la Marca ");
    r.chequeos = {
        chequeos::requerido("CODMARCA", "Debe asignar un Código a la Marca de Vehículo"),
        chequeos::requerido("DESCRIP", "Debe asignar una Descripción a la Marca de Vehículo"),
    };
    r.confirmarBorrado = QStringLiteral("Desea eliminar la Marca de Vehículo?");
    r.rechazoBorrado = QStringLiteral("Marca tiene movimiento. No se puede Eliminar!!!");
    return r;
}

ReglaTabla reglaCiudane() {
    ReglaTabla r;
    r.tabla = QStringLiteral("CIUDANE");
    r.columnas = {"CODIGO", "NOMBRE", "CODPOSTAL", "DEPARTAMENTO"};
    r.columnaClave = QStringLiteral("CODIGO");
    r.rutina = r.rutinaCancelar = RutinaAuditoria::Administrador;
    asientos(r, "Insertar Ciudad", "Editar Ciudad ", "Grabar Ciudad ", "Grabar Ciudad",
             "Borrar Ciudad ", "Cancelar Inserción de Ciudad", "Cancelar Edición de Ciudad ",
             "El sistema canceló la edición de la Ciudad");
    r.chequeos = {
        chequeos::requerido("CODIGO", "Debe asignar el codigo a la Ciudad "),
        chequeos::requerido("NOMBRE", "Debe asignar un nombre a la Ciudad"),
    };
    r.refusoInsertar = QStringLiteral("Registro de Sistema. No se puede Insertar");
    r.refusoBorrar = QStringLiteral("Registro de Sistema. No se puede Borrar");
    r.confirmarBorrado = QStringLiteral("Desea eliminar la Ciudad?");
    r.rechazoBorrado = QStringLiteral("Ciudad tiene movimiento. No se puede Eliminar!!!");
    return r;
}

ReglaTabla reglaTerceros() {
    ReglaTabla r;
    r.tabla = QStringLiteral("TERCEROS");
    r.columnas = {"TERID",  "CEDULA",  "NOMBRE",    "EMAIL",
                  "STATUS", "RESULTS", "CODCIUDAD", "JURIDICA"};
    r.calculados = {"NOMCIUDAD"};
    r.columnaClave = QStringLiteral("CEDULA");
    r.rutina = r.rutinaCancelar = RutinaAuditoria::Administrador;
    asientos(r, "Insertar Tercero", "Editar Tercero", "Grabar Tercero ", "Grabar Tercero",
             "Borrar Tercero", "Cancelar Inserción de Tercero", "Cancelar Edición de Tercero",
             "El sistema canceló la edición del Tercero");
    const auto juridica = [](const Registro& reg) {
        return reg.valor("JURIDICA").toString() == QLatin1String("S");
    };
    const auto conGuion = [](const Registro& reg) {
        return reg.valor("CEDULA").toString().contains(QLatin1Char('-'));
    };
    r.chequeos = {
        chequeos::requerido("CEDULA", "Debe asignar Cedula al Tercero"),
        [=](Registro& reg, TDatosPar&) -> std::optional<Falla> {
            if (conGuion(reg) && !juridica(reg)) {
                return Falla{"CEDULA", "Debe Marcar tercero como persona Jurídica"};
            }
            if (juridica(reg) && !conGuion(reg)) {
                return Falla{"CEDULA", "Debe contener Digito de verificación"};
            }
            return std::nullopt;
        },
        chequeos::requerido("NOMBRE", "Debe asignar un nombre al Tercero"),
        chequeos::requerido("CODCIUDAD", "Debe asignar una Ciudad al Tercero"),
        [](Registro& reg, TDatosPar& datos) -> std::optional<Falla> {
            if (!datos.global().conexion().primera("SELECT 1 FROM CIUDANE WHERE CODIGO = ?",
                                                   {reg.valor("CODCIUDAD").toString().trimmed()})) {
                return Falla{"CODCIUDAD", "Ciudad no existe!!"};
            }
            return std::nullopt;
        },
    };
    // A new tercero goes to the portal of the signed-in cashier's company, when it has one.
    r.despuesDeGrabar = [](const Registro& reg, TDatosPar& datos, bool nuevo) {
        const QString cajero = datos.global().sesion().CajeroActual;
        if (!nuevo || cajero.isEmpty() || !datos.subirTerceroPortal) {
            return;
        }
        const auto fila = datos.global().conexion().primera(
            "SELECT EMPRESAPORTAL FROM CAJERO WHERE CAJEROID = ?", {cajero.toLongLong()});
        if (fila && !fila->texto(0).trimmed().isEmpty()) {
            datos.subirTerceroPortal(reg.valor("CEDULA").toString());
        }
    };
    r.confirmarBorrado = QStringLiteral("Desea eliminar el Tercero?");
    r.rechazoBorrado = QStringLiteral("Este registro tiene movimiento. No se puede Eliminar!!!");
    return r;
}

ReglaTabla reglaVehiculo() {
    ReglaTabla r;
    r.tabla = QStringLiteral("VEHICULO");
    r.columnas = {"VEHID",    "PLACA",   "MODELO", "COLOR",         "TIPVEHID",
                  "FECHAACT", "MARCAID", "LINEA",  "OBSERVACIONES", "TERID"};
    r.calculados = {"CEDULA", "NOMBRE", "CODTIPO", "NOMCLASE", "CODMARCA", "NOMMARCA"};
    r.columnaClave = QStringLiteral("PLACA");
    r.prefijoCodigo = QStringLiteral("01");
    r.rutina = r.rutinaCancelar = RutinaAuditoria::Cajero;
    r.grabarNuevo = {QStringLiteral("1"), QStringLiteral("Insertar Vehículo de placa "),
                     L::TalCual};
    r.grabarEdicion = {QStringLiteral("2"), QStringLiteral("Editar Vehículo de Placa "),
                       L::TalCual};
    r.borrar = {QStringLiteral("4"), QStringLiteral("Borrar Vehículo "), L::TalCual};
    r.chequeos = {
        chequeos::requerido("PLACA", "Debe digitar una Placa al Vehículo"),
        chequeos::requerido("CEDULA", "Debe digitar una Cédula del Propietario del Vehículo"),
        chequeos::existe("CEDULA", "TERCEROS", "CEDULA", "TERID", "TERID", "Tercero no Existe"),
        chequeos::existe("CODTIPO", "TIPOVEHI", "CODTIPO", "TIPVEHID", "TIPVEHID",
                         "Tipo de Vehículo NO EXISTE!!!"),
        chequeos::existe("CODMARCA", "MARCA", "CODMARCA", "MARCAID", "MARCAID",
                         "Marca NO EXISTE!!!"),
    };
    r.releer = QStringLiteral(
        "SELECT V.*, T.CEDULA, T.NOMBRE, TV.CODTIPO, TV.DESCRIP AS NOMCLASE, M.CODMARCA, "
        "M.DESCRIP AS NOMMARCA FROM VEHICULO V LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
        "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
        "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID WHERE 1 = 1");
    r.aliasReleer = QStringLiteral("V");
    r.focoInsercionFallida = QStringLiteral("PLACA");
    r.confirmarBorrado = QStringLiteral("Desea Eliminar el Vehículo ?");
    r.rechazoBorrado = QStringLiteral("Vehículo tiene movimiento. No se puede Eliminar!!!");
    r.borradoEnTransaccion = true;
    return r;
}

} // namespace est
