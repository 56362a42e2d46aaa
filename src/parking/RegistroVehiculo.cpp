#include "RegistroVehiculo.h"

#include "Avisos.h"
#include "Reloj.h"
#include "SqlGenerico.h"
#include "TGlobalPar.h"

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

bool RegistroVehiculo::aceptar(DatosVehiculoNuevo& d, QString* campoFoco) {
    auto& avisos = global_.avisos();
    auto& c = global_.conexion();
    auto rechazar = [&](const QString& mensaje, const char* campo) {
        avisos.advertencia(mensaje);
        if (campoFoco) {
            *campoFoco = QLatin1String(campo);
        }
        return false;
    };
    if (d.EdTipoVehi.trimmed().isEmpty()) {
        return rechazar(QStringLiteral("Debe asignar un Tipo de Vehículo."), "EdTipoVehi");
    }
    const QString tipo = BuscarValor(c, d.EdTipoVehi, QStringLiteral("TIPOVEHI"),
                                     QStringLiteral("TIPVEHID"), QStringLiteral("CODTIPO"));
    if (tipo.isEmpty()) {
        return rechazar(QStringLiteral("El Tipo del vehiculo No Existe"), "EdTipoVehi");
    }
    const bool sinMarca = d.edcodmarca.trimmed().isEmpty();
    const QString marca =
        BuscarValor(c, sinMarca ? QStringLiteral("00") : d.edcodmarca, QStringLiteral("MARCA"),
                    QStringLiteral("MARCAID"), QStringLiteral("CODMARCA"));
    if (marca.isEmpty() && !sinMarca) {
        return rechazar(QStringLiteral("Marca del vehiculo No Existe"), "edcodmarca");
    }
    if (d.edcedula.trimmed().isEmpty()) {
        d.edcedula = kConsumidorFinal;
    }
    const QString tercero = BuscarValor(c, d.edcedula, QStringLiteral("TERCEROS"),
                                        QStringLiteral("TERID"), QStringLiteral("CEDULA"));
    if (tercero.isEmpty()) {
        return rechazar(QStringLiteral("Tercero No Existe"), "edcedula");
    }
    if (marca.isEmpty()) {
        // Without brand "00" there is no brand to store; say so instead of a bare engine error.
        return rechazar(QStringLiteral("Marca NO EXISTE!!!"), "edcodmarca");
    }
    try {
        auto t = c.iniciar();
        t.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, MARCAID, MODELO, COLOR, LINEA, "
                                  "TIPVEHID, OBSERVACIONES, FECHAACT, TERID) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {d.edplaca, marca.toLongLong(), d.Edmodelo, d.edcolor, d.edlinea,
                    tipo.toLongLong(), d.edobser, global_.reloj().hoy(), tercero.toLongLong()});
        global_.sesion().AuditoriaActiva = true;
        global_.auditoria().Auditar(t, QString(),
                                    QStringLiteral("Registro de Vehiculo ") + d.edplaca);
        t.confirmar();
    } catch (const db::ErrorBD& e) {
        avisos.error(e.texto());
        if (campoFoco) {
            campoFoco->clear();
        }
        return false;
    }
    const QString placa = d.edplaca;
    d = DatosVehiculoNuevo{};
    d.edplaca = placa;
    return true;
}

} // namespace est
