#include "TGlobalPar.h"

#include "Avisos.h"
#include "CodigoVerificacion.h"
#include "Lib.h"
#include "Reloj.h"

namespace est {

TGlobalPar::TGlobalPar(std::unique_ptr<db::Conexion> conexion, Avisos& avisos, const Reloj& reloj)
    : conexion_(std::move(conexion)), avisos_(avisos), reloj_(reloj), varios_(*conexion_),
      contadores_(*conexion_), auditoria_(*conexion_, sesion_), sql_(*conexion_, avisos, sesion_) {}

QString TGlobalPar::CodigoVerificacion(const QDate& dia, const QString& hora) {
    return CodigoVerificacionCajero(*conexion_, dia, sesion_.CajeroActual, hora);
}

namespace {
int enteroEstricto(const QString& texto, int porDefecto) {
    if (texto.isEmpty()) {
        return porDefecto;
    }
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) {
        throw std::invalid_argument(
            QStringLiteral("'%1' no es un valor entero válido").arg(texto).toStdString());
    }
    return n;
}
} // namespace

void TGlobalPar::CargarValoresTrabajo() {
    sesion_.DiaOperativo =
        varios_.leerOEscribir(QStringLiteral("GDiaOper"), lib::FechaCorta(reloj_.hoy()));
    sesion_.AperturaCaja = varios_.LeerVarios(QStringLiteral("GFVP_APERCAJA"));
    sesion_.PuertoCaja = enteroEstricto(varios_.LeerVarios(QStringLiteral("GPTOMONE")), 1);
    sesion_.TipoReporte = enteroEstricto(varios_.LeerVarios(QStringLiteral("GTIPOREPORTE")), 0);
}

QString TGlobalPar::TextoPeriodo() const {
    const QString dia = varios_.LeerVarios(QStringLiteral("GDiaOper"));
    return lib::NombreMes(dia.mid(3, 2).toInt()).toUpper() + QLatin1Char(' ') + dia.mid(6, 4);
}

bool TGlobalPar::VerificarDiaOperativo() {
    sesion_.DiaOperativo = varios_.LeerVarios(QStringLiteral("GDiaOper"));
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
