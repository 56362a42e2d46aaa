#pragma once

#include <QJsonObject>
#include <QString>
#include <vector>

namespace est {

class TGlobalPar;

// One line of an electronic invoice, read from the invoice row (HISTOMOV with its vehicle,
// customer and city). A stay gives up to three lines in this order: parking (HORAS > 0),
// additional service (SUBTOTALADI > 0), surcharge (SUBTOTALREC > 0); a monthly payment
// (TIPO "S") one line with the whole invoice.
struct LineaFel {
    // Shared by every line of the invoice.
    QString codprefijo, numero, fecha, fecvence, hora;
    qlonglong hmovid = 0;
    int numDetalles = 0;
    double netoBase = 0, netoIva = 0, vrTotal = 0, vrDctos = 0, porcIva = 0;
    QString nitTri, nombre, tipoIdentificacion, codCiudad, ciudad, codPostal, departamento, email;
    // Per line.
    QString tipoPersona, descrip, producto;
    double canMat = 0, baseDetalle = 0, precioBase = 0, precioIva = 0, vrIva = 0;
};

// The lines of the invoice `hmovid` while it has no CUFE. Empty when the invoice does not
// exist, already has a CUFE, has no amounts, or its customer or city is missing.
std::vector<LineaFel> LineasFactura(TGlobalPar& global, qlonglong hmovid);

// Money texts: no grouping, "." and exactly two decimals, half away from zero ("1500.00").
QString TextoDinero(double valor);
// A plain decimal without forced decimals ("1500", "1260.5").
QString TextoDecimal(double valor);

struct NitDividido {
    QString numero;
    QString digito; // the one character after the first "-"; empty without "-"
};
NitDividido DividirNit(const QString& nit);

QString GetFactura(const QString& numero, const QString& prefijo);
QString GetTipoFactura();
QString GetObservacionesFEL();
// The DIAN currency code of the GMONEDA setting (exact names; anything else is pesos).
QString findCurrency(const QString& moneda);

struct DatosEmisor {
    QString resolucion; // GRESOLUCIONDIAN, trimmed
    QString nitEmpresa; // GNit + "-" + GDIGVER
    QString moneda;     // GMONEDA
};

// The document of the invoice (the element that travels in a one-element array), without
// CUFE and PDF. Throws std::runtime_error when it cannot be built (a discount on a zero base).
QJsonObject ConstruirDocumentoFel(const std::vector<LineaFel>& lineas, const DatosEmisor& emisor,
                                  const QString& fechaEnvio);

} // namespace est
