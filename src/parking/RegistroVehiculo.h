#pragma once

#include <QString>

namespace est {

class TGlobalPar;

// What the quick vehicle registration window holds.
struct DatosVehiculoNuevo {
    QString placa;
    QString codigoTipo;
    QString codigoMarca;
    QString linea;
    QString modelo;
    QString color;
    QString cedula;
    QString observaciones;
};

// The field of the registration that a refused check sends the operator back to.
enum class CampoVehiculo { Ninguno, Tipo, Marca, Tercero };

// Registers a vehicle the billing window did not find. The owner defaults to the final
// consumer "222222222222" and the brand to "00".
class RegistroVehiculo {
public:
    static inline const QString kConsumidorFinal = QStringLiteral("222222222222");

    explicit RegistroVehiculo(TGlobalPar& global) : global_(global) {}

    // Descriptions shown beside the codes (empty when not found).
    QString descripcionTipo(const QString& codigo);
    QString descripcionMarca(const QString& codigo);
    QString nombreTercero(const QString& cedula);

    // Checks, inserts the row and writes the audit line. On a refused check returns false after
    // the message and names the field that takes the focus in `campoFoco`; a database error
    // (a duplicate plate) is shown with its text and returns false with `campoFoco` Ninguno.
    bool aceptar(DatosVehiculoNuevo& datos, CampoVehiculo* campoFoco = nullptr);

private:
    TGlobalPar& global_;
};

} // namespace est
