#include "FacturaDePrueba.h"

#include <QDateTime>

namespace est::pruebas {

void sembrarCliente(db::Conexion& c) {
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE) VALUES "
                              "(81, 'C1', 'ANA PEÑA')"));
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (TIPVEHID, CODTIPO, DESCRIP, TARIFA) VALUES "
                              "(81, 'AU', 'AUTOMOVIL', 1000)"));
    c.ejecutar(QStringLiteral("INSERT INTO MARCA (MARCAID, CODMARCA, DESCRIP) VALUES (81, 'MZ', "
                              "'MAZDA')"));
    c.ejecutar(QStringLiteral("INSERT INTO TERCEROS (TERID, CEDULA, NOMBRE, EMAIL, CODCIUDAD, "
                              "JURIDICA) VALUES (81, '88123456', 'JOSÉ NÚÑEZ', "
                              "'jose@correo.co', '54001', 'N')"));
    c.ejecutar(
        QStringLiteral("INSERT INTO VEHICULO (VEHID, PLACA, MODELO, TIPVEHID, MARCAID, "
                       "LINEA, TERID) VALUES (81, 'ABC123', '2020', 81, 81, 'MAZDA 3', 81)"));
    c.ejecutar(
        QStringLiteral("INSERT INTO VENTAS (VENTASID, FECHAVEN, CERRADO) VALUES (81, ?, 'N')"),
        {QDateTime(QDate(2024, 3, 15), QTime(0, 0))});
}

void sembrarFactura(db::Conexion& c, const Factura& f) {
    const QDateTime dia(QDate(2024, 3, 15), QTime(0, 0));
    c.ejecutar(
        QStringLiteral(
            "INSERT INTO HISTOMOV (HMOVID, VEHID, FECHAINI, HORAINI, FECHAFIN, HORAFIN, VERIFI, "
            "CAJEROID, CAJEROSID, VENTASID, CONS, TIPO, VALOR, DESCU, SUBTOTAL, IVA, TOTAL, "
            "TOTADICIONAL, CODPREFIJO, PORCIVA, VRTARIFA, HORAS, RECARGO, SUBTOTALART, IVAART, "
            "SUBTOTALREC, IVAREC, SUBTOTALADI, IVAADI, FECHAPAGO, CUFE) VALUES (?, 81, ?, "
            "'14:05', ?, '17:40', 'V81', 81, 81, 81, ?, ?, ?, ?, ?, ?, ?, ?, 'FE', ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?)"),
        {f.id,
         dia,
         dia,
         f.cons,
         f.tipo.isEmpty() ? QVariant() : QVariant(f.tipo),
         f.total,
         f.descu,
         f.subtotal,
         f.iva,
         f.total,
         f.subtotalAdi + f.ivaAdi,
         f.porciva,
         f.subtotalArt + f.ivaArt,
         f.horas,
         f.subtotalRec + f.ivaRec,
         f.subtotalArt,
         f.ivaArt,
         f.subtotalRec,
         f.ivaRec,
         f.subtotalAdi,
         f.ivaAdi,
         f.fechaPago.isValid() ? QVariant(QDateTime(f.fechaPago, QTime(0, 0))) : QVariant(),
         f.cufe.isEmpty() ? QVariant() : QVariant(f.cufe)});
}

} // namespace est::pruebas
