/*
 * Holds the state of one run: it owns the database connection, hands it to the settings store,
 * counters, audit and SQL helpers, and keeps the session values in sesion_. CargarValoresTrabajo
 * fills sesion_ from VARIOS. VerificarDiaOperativo rereads the operative day itself, so a change
 * made on another terminal is seen before invoicing.
 */
#include "TGlobalPar.h"

#include "Avisos.h"
#include "CodigoVerificacion.h"
#include "Lib.h"
#include "Reloj.h"

namespace est {

// varios_, contadores_, auditoria_ and sql_ are built on *conexion_ after it has been moved in,
// and auditoria_ and sql_ are also given sesion_.
TGlobalPar::TGlobalPar(std::unique_ptr<db::Conexion> conexion, Avisos& avisos, const Reloj& reloj)
    : conexion_(std::move(conexion)), avisos_(avisos), reloj_(reloj), varios_(*conexion_),
      contadores_(*conexion_), auditoria_(*conexion_, sesion_), sql_(*conexion_, avisos, sesion_) {}

QString TGlobalPar::CodigoVerificacion(const QDate& dia, const QString& hora) {
    // The cashier is taken from sesion_.CajeroActual at the moment of the call.
    return CodigoVerificacionCajero(*conexion_, dia, sesion_.CajeroActual, hora);
}

namespace {
// An integer setting; empty gives the default. A value typed by hand elsewhere that is not an
// integer must not stop the program: the operator is told which setting is wrong and the run
// goes on with its default.
int enteroDeAjuste(const Varios& varios, Avisos& avisos, const QString& clave, int porDefecto) {
    // Blanks are dropped first, so " 3 " reads as 3, while "3a" gives a warning and the default.
    const QString texto = varios.LeerVarios(clave).trimmed();
    if (texto.isEmpty()) {
        return porDefecto;
    }
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (ok) {
        return n;
    }
    avisos.advertencia(QStringLiteral("El parámetro %1 tiene un valor que no es un número "
                                      "entero (\"%2\"); se usa %3.")
                           .arg(clave, texto, QString::number(porDefecto)));
    return porDefecto;
}
} // namespace

void TGlobalPar::CargarValoresTrabajo() {
    // On an empty setting today's short date is stored as the operative day, so later readers
    // always find one.
    sesion_.DiaOperativo =
        varios_.leerOEscribir(QStringLiteral("GDiaOper"), lib::FechaCorta(reloj_.hoy()));
    sesion_.AperturaCaja = varios_.LeerVarios(QStringLiteral("GFVP_APERCAJA"));
    // PuertoCaja defaults to 1 and TipoReporte to 0 when unset or not integers.
    sesion_.PuertoCaja = enteroDeAjuste(varios_, avisos_, QStringLiteral("GPTOMONE"), 1);
    sesion_.TipoReporte = enteroDeAjuste(varios_, avisos_, QStringLiteral("GTIPOREPORTE"), 0);
}

QString TGlobalPar::TextoPeriodo() const {
    const QString dia = varios_.LeerVarios(QStringLiteral("GDiaOper"));
    // Characters 4-5 are read as the month and 7-10 as the year, which fits a dd/mm/yyyy text; an
    // empty setting gives month 0.
    return lib::NombreMes(dia.mid(3, 2).toInt()).toUpper() + QLatin1Char(' ') + dia.mid(6, 4);
}

bool TGlobalPar::VerificarDiaOperativo() {
    sesion_.DiaOperativo = varios_.LeerVarios(QStringLiteral("GDiaOper"));
    const QString hoy = lib::FechaCorta(reloj_.hoy());
    // A day other than today is used only when the operator confirms it.
    if (sesion_.DiaOperativo != hoy &&
        !avisos_.confirmar(QStringLiteral("El día operativo es diferente a la fecha actual ") +
                               hoy +
                               QStringLiteral(".\nEsta seguro de Facturar con Día Operativo ") +
                               sesion_.DiaOperativo + QStringLiteral(" ?"),
                           QStringLiteral("Confirme"))) {
        return false;
    }
    const QDate dia = lib::LeerFechaCorta(sesion_.DiaOperativo);
    // Only the latest earlier sales day matters: if it is still open (CERRADO 'N') invoicing is
    // refused, and with no earlier row the check passes.
    const auto anterior = conexion_->primera(
        QStringLiteral("SELECT FIRST 1 FECHAVEN, CERRADO FROM VENTAS WHERE FECHAVEN < ? "
                       "ORDER BY FECHAVEN DESC"),
        {dia});
    if (anterior && anterior->texto(QStringLiteral("CERRADO")) == QLatin1String("N")) {
        avisos_.informacion(QStringLiteral("Debe hacer primero el Cierre de Caja del Día ") +
                            lib::FechaCorta(anterior->fecha(QStringLiteral("FECHAVEN")).date()));
        return false;
    }
    const auto propio =
        conexion_->primera(QStringLiteral("SELECT CERRADO FROM VENTAS WHERE FECHAVEN = ?"), {dia});
    // The operative day's own row blocks when it is closed ('S'); no row yet means no sales that
    // day, which is accepted.
    if (propio && propio->texto(0) == QLatin1String("S")) {
        avisos_.informacion(
            QStringLiteral("Debe cambiar el día operativo para seguir facturando, porque el día ") +
            sesion_.DiaOperativo + QStringLiteral(" esta cerrado"));
        return false;
    }
    return true;
}

} // namespace est
