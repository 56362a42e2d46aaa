#include "EstadiaDePrueba.h"

#include <QDateTime>

namespace est::pruebas {

void sembrarEstadia(db::Conexion& c) {
    const QDateTime entrada(QDate(2024, 3, 15), QTime(0, 0));
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE) VALUES (71, 'C1', "
                              "'ANA MARÍA PEÑA RODRÍGUEZ DEL CASTILLO')"));
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (TIPVEHID, CODTIPO, DESCRIP, TARIFA) VALUES "
                              "(71, 'AU', 'AUTOMOVIL', 3000)"));
    c.ejecutar(QStringLiteral("INSERT INTO MARCA (MARCAID, CODMARCA, DESCRIP) VALUES (71, 'MZ', "
                              "'MAZDA')"));
    c.ejecutar(
        QStringLiteral("INSERT INTO TERCEROS (TERID, CEDULA, NOMBRE) VALUES (71, '88123456', "
                       "'JOSÉ NÚÑEZ')"));
    c.ejecutar(
        QStringLiteral("INSERT INTO VEHICULO (VEHID, PLACA, MODELO, TIPVEHID, MARCAID, "
                       "LINEA, TERID) VALUES (71, 'ABC123', '2020', 71, 71, 'MAZDA 3', 71)"));
    c.ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (MOVID, VEHID, FECHAINI, HORAINI, VERIFI, "
                              "CAJEROID) VALUES (71, 71, ?, '14:05', ?, 71)"),
               {entrada, kVerifi});
    c.ejecutar(
        QStringLiteral("INSERT INTO VENTAS (VENTASID, FECHAVEN, CERRADO) VALUES (71, ?, 'N')"),
        {entrada});
    c.ejecutar(
        QStringLiteral(
            "INSERT INTO HISTOMOV (HMOVID, VEHID, FECHAINI, HORAINI, FECHAFIN, HORAFIN, "
            "VERIFI, CAJEROID, VENTASID, CONS, TIPO, VALOR, DESCU, SUBTOTAL, IVA, TOTAL, "
            "TOTADICIONAL, CODPREFIJO, PORCIVA, VRTARIFA, HORAS, RECARGO, SUBTOTALART, "
            "IVAART, SUBTOTALREC, IVAREC, SUBTOTALADI, IVAADI) VALUES (71, 71, ?, '14:05', ?, "
            "'17:40', ?, 71, 71, '120', 'D', 3000, 1000, 12605.04, 2394.96, 14000, 3000, "
            "'FE', 19, 3000, 1, 0, 10084.03, 1915.97, 0, 0, 2521.01, 478.99)"),
        {entrada, entrada, kVerifi});
}

} // namespace est::pruebas
