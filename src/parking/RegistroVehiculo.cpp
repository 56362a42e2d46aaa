#include "parking/RegistroVehiculo.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/comun/Reloj.h"
#include "core/db/SqlGenerico.h"
#include "core/parametros/TGlobalPar.h"

namespace est {

QString RegistroVehiculo::descripcionTipo(const QString& codigo) {
    return BuscarValor(global_.conexion(), codigo, QStringLiteral("TIPOVEHI"),
                       QStringLiteral("DESCRIP"), QStringLiteral("CODTIPO"));
}

QString RegistroVehiculo::descripcionMarca(const QString& codigo) {
    return BuscarValor(global_.conexion(), codigo, QStringLiteral("MARCA"),
                       QStringLiteral("DESCRIP"), QStringLiteral("CODMARCA"));
}

QString RegistroVehiculo::nombreTercero(const QString& cedula) {
    return BuscarValor(global_.conexion(), cedula, QStringLiteral("TERCEROS"),
                       QStringLiteral("NOMBRE"), QStringLiteral("CEDULA"));
}

bool RegistroVehiculo::aceptar(DatosVehiculoNuevo& d, CampoVehiculo* campoFoco) {
    auto& avisos = global_.avisos();
    auto& c = global_.conexion();
    auto rechazar = [&](const QString& mensaje, CampoVehiculo campo) {
        avisos.advertencia(mensaje);
        if (campoFoco) {
            *campoFoco = campo;
        }
        return false;
    };
    if (d.codigoTipo.trimmed().isEmpty()) {
        return rechazar(QStringLiteral("Debe asignar un Tipo de Vehículo."), CampoVehiculo::Tipo);
    }
    const QString tipo = BuscarValor(c, d.codigoTipo, QStringLiteral("TIPOVEHI"),
                                     QStringLiteral("TIPVEHID"), QStringLiteral("CODTIPO"));
    if (tipo.isEmpty()) {
        return rechazar(QStringLiteral("El Tipo del vehiculo No Existe"), CampoVehiculo::Tipo);
    }
    const bool sinMarca = d.codigoMarca.trimmed().isEmpty();
    const QString marca =
        BuscarValor(c, sinMarca ? QStringLiteral("00") : d.codigoMarca, QStringLiteral("MARCA"),
                    QStringLiteral("MARCAID"), QStringLiteral("CODMARCA"));
    if (marca.isEmpty() && !sinMarca) {
        return rechazar(QStringLiteral("Marca del vehiculo No Existe"), CampoVehiculo::Marca);
    }
    if (d.cedula.trimmed().isEmpty()) {
        d.cedula = kConsumidorFinal;
    }
    const QString tercero = BuscarValor(c, d.cedula, QStringLiteral("TERCEROS"),
                                        QStringLiteral("TERID"), QStringLiteral("CEDULA"));
    if (tercero.isEmpty()) {
        return rechazar(QStringLiteral("Tercero No Existe"), CampoVehiculo::Tercero);
    }
    if (marca.isEmpty()) {
        // Without brand "00" there is no brand to store; say so instead of a bare engine error.
        return rechazar(QStringLiteral("Marca NO EXISTE!!!"), CampoVehiculo::Marca);
    }
    try {
        auto t = c.iniciar();
        t.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, MARCAID, MODELO, COLOR, LINEA, "
                                  "TIPVEHID, OBSERVACIONES, FECHAACT, TERID) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {d.placa, marca.toLongLong(), d.modelo, d.color, d.linea, tipo.toLongLong(),
                    d.observaciones, global_.reloj().hoy(), tercero.toLongLong()});
        global_.sesion().AuditoriaActiva = true;
        global_.auditoria().Auditar(t, QString(),
                                    QStringLiteral("Registro de Vehiculo ") + d.placa);
        t.confirmar();
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(avisos, e);
        if (campoFoco) {
            *campoFoco = CampoVehiculo::Ninguno;
        }
        return false;
    }
    const QString placa = d.placa;
    d = DatosVehiculoNuevo{};
    d.placa = placa;
    return true;
}

} // namespace est
