#include "VentaDelDia.h"

#include "Contadores.h"
#include "Facturacion.h"
#include "Varios.h"
#include "db/Conexion.h"

namespace est {

qlonglong AcumularVentaDelDia(db::Transaccion& t, const QDate& dia, const MontosVenta& m) {
    const auto venta =
        t.primera(QStringLiteral("SELECT VENTASID FROM VENTAS WHERE FECHAVEN = ?"), {dia});
    if (venta) {
        const qlonglong ventasId = venta->entero(QStringLiteral("VENTASID"));
        t.ejecutar(QStringLiteral(
                       "UPDATE VENTAS SET VALORAC = COALESCE(VALORAC, 0) + ?, "
                       "DESAC = COALESCE(DESAC, 0) + ?, VALORSUBAC = COALESCE(VALORSUBAC, 0) + ?, "
                       "VALORIVAAC = COALESCE(VALORIVAAC, 0) + ?, "
                       "VALORADICIOAC = COALESCE(VALORADICIOAC, 0) + ? WHERE VENTASID = ?"),
                   {m.valor, m.descuento, m.subtotal, m.iva, m.adicional, ventasId});
        return ventasId;
    }
    return t
        .primera(QStringLiteral("INSERT INTO VENTAS (NROCOMPRA, FECHAVEN, VALORAC, DESAC, "
                                "CERRADO, VALORSUBAC, VALORIVAAC, VALORADICIOAC) VALUES "
                                "(?, ?, ?, ?, 'N', ?, ?, ?) RETURNING VENTASID"),
                 {Facturacion::numeroCompra(dia), dia, m.valor, m.descuento, m.subtotal, m.iva,
                  m.adicional})
        ->entero(QStringLiteral("VENTASID"));
}

QString TomarNumeroFactura(db::Transaccion& t, const QString& prefijo) {
    const QString clave = Contadores::claveFactura(prefijo);
    const QString numero = Contadores::siguiente(t, clave);
    if (!t.primera(QStringLiteral("SELECT 1 FROM HISTOMOV WHERE CODPREFIJO = ? AND CONS = ?"),
                   {prefijo, numero})) {
        return numero;
    }
    const auto mayor =
        t.primera(QStringLiteral("SELECT FIRST 1 CONS FROM HISTOMOV WHERE CODPREFIJO = ? "
                                 "ORDER BY CAST(CONS AS INTEGER) DESC"),
                  {prefijo});
    Varios::grabar(t, clave, mayor ? mayor->texto(0) : QStringLiteral("00000"));
    return Contadores::siguiente(t, clave);
}

} // namespace est
