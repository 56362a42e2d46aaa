#pragma once

#include "core/comun/Dinero.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace est {

// A customer (TERCEROS row) as the portal takes it.
struct TerceroPortal {
    QString cedula, nombre, juridica, email, codCiudad, ciudad;
};

// One line of a sale: parking ES001, surcharge ES003, additional service ES002. The amounts
// are sent as their two-decimal figures.
struct LineaVentaPortal {
    QString codigo, nombre;
    double cantidad = 0;
    Dinero descuento;
    double porcIva = 0;
    Dinero valor;
};

// A sale (an invoice row) as the portal takes it.
struct VentaPortal {
    QString codprefijo, numero, fecha, cedula, placa, cufe;
    std::vector<LineaVentaPortal> lineas;
};

// The portal data of a cashier (CAJERO row), password and token already in clear.
struct CajeroPortal {
    QString empresa, usuario, clave, sucursal, token, banco, centro;
};

// NOMBRE split at blanks into nombre1, nombre2, apellido1, apellido2: one word fills nombre1;
// two nombre1 and apellido1; three nombre1, nombre2, apellido1; four or more the first four.
QStringList DividirNombre(const QString& nombre);

// The body of "api/Tercero/Crear".
QJsonObject DocumentoTercero(const TerceroPortal& t);
// The body of "api/Ventas/Crear"; `centro` (trimmed) goes on every line when not empty.
QJsonObject DocumentoVenta(const VentaPortal& v, const QString& banco, const QString& centro);

// The query of a portal request, every value percent-encoded: company, user, password and
// token, then "codsuc" for customer paths or "codsucursal" for sales paths.
QString ConsultaPortal(const QString& ruta, const CajeroPortal& cajero);
// The query of the CUFE update of a sale: credentials, then "kardexId" and "cufe".
QString ConsultaActualizaPortal(const CajeroPortal& cajero, const QString& kardexId,
                                const QString& cufe);

// What is read from a customer reply: its "status" and its errors (the text from
// "\"errors\":" on without double quotes, the whole reply when that text is absent).
struct RespuestaTercero {
    QString status, errores;
    // Created now, or already registered in the portal.
    bool registrado() const;
};
RespuestaTercero LeerRespuestaTercero(const QString& respuesta);

// What is read from a sale reply: "status", "results" without double quotes, and the kardex
// id of the sales order cut from the text after "pedidoID\":\"".
struct RespuestaVenta {
    QString status, resultados, pedido;
    bool aceptada = false; // STATUS "OK": the portal holds the sale
    QString estadoGuardado() const;
};
RespuestaVenta LeerRespuestaVenta(const QString& respuesta);

} // namespace est
