#include "core/parametros/TGlobalPar.h"

#include "core/comun/Avisos.h"
#include "core/comun/CodigoVerificacion.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/EsperaServidor.h"

namespace est {

TGlobalPar::TGlobalPar(std::unique_ptr<db::Conexion> conexion, Avisos& avisos, const Reloj& reloj)
    : conexion_(std::move(conexion)), avisos_(avisos), reloj_(reloj), ajustes_(*conexion_),
      contadores_(*conexion_), auditoria_(*conexion_, sesion_), sql_(*conexion_, avisos, sesion_) {
    try {
        conexion_->fijarEsperaBloqueo(ajustes_.get(Ajuste::EsperaBloqueo));
        db::fijarEsperaServidor(ajustes_.get(Ajuste::EsperaServidor));
    } catch (const db::ErrorBD&) {
        // a database without its settings yet: the engine's unbounded wait
    }
}

QString TGlobalPar::CodigoVerificacion(const QDate& dia, const QString& hora) {
    return CodigoVerificacionCajero(*conexion_, dia, sesion_.CajeroActual, hora);
}

void TGlobalPar::CargarValoresTrabajo() {
    // One read of VARIOS for the four values.
    const auto operacion = ajustes_.operacion();
    sesion_.DiaOperativo =
        ajustes_.leerOEscribir(Ajuste::DiaOperativo, lib::FechaCorta(reloj_.hoy()));
    sesion_.AperturaCaja = ajustes_.get(Ajuste::AperturaCaja);
    sesion_.PuertoCaja = ajustes_.get(Ajuste::PuertoCajon, &avisos_);
    sesion_.TipoReporte = ajustes_.get(Ajuste::TipoReporte, &avisos_);
}

QString TGlobalPar::TextoPeriodo() {
    const QString dia = ajustes_.LeerVarios(Ajuste::DiaOperativo);
    return lib::NombreMes(dia.mid(3, 2).toInt()).toUpper() + QLatin1Char(' ') + dia.mid(6, 4);
}

bool TGlobalPar::VerificarDiaOperativo() {
    sesion_.DiaOperativo = ajustes_.LeerVarios(Ajuste::DiaOperativo);
    const QString hoy = lib::FechaCorta(reloj_.hoy());
    if (sesion_.DiaOperativo != hoy &&
        !avisos_.confirmar(QStringLiteral("El día operativo es diferente a la fecha actual ") +
                               hoy +
                               QStringLiteral(".\nEsta seguro de Facturar con Día Operativo ") +
                               sesion_.DiaOperativo + QStringLiteral(" ?"),
                           QStringLiteral("Confirme"))) {
        return false;
    }
    const QDate dia = lib::LeerFechaCorta(sesion_.DiaOperativo);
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
    if (propio && propio->texto(0) == QLatin1String("S")) {
        avisos_.informacion(
            QStringLiteral("Debe cambiar el día operativo para seguir facturando, porque el día ") +
            sesion_.DiaOperativo + QStringLiteral(" esta cerrado"));
        return false;
    }
    return true;
}

} // namespace est
