#include "parking/VentaDelDia.h"

#include "core/ajustes/Ajustes.h"
#include "core/ajustes/Contadores.h"
#include "core/db/Conexion.h"
#include "parking/Facturacion.h"
#include "parking/SalidaRechazada.h"

#include <algorithm>

namespace est {

namespace {

// Whether `numero` has the form of the counter value `muestra`: the same head (the text before
// its first digit), then digits only, and the same width. Numbers of one form order as text as
// they do as numbers.
bool mismaForma(const QString& numero, const QString& muestra) {
    qsizetype cabeza = 0;
    while (cabeza < muestra.size() && !muestra.at(cabeza).isDigit()) {
        ++cabeza;
    }
    if (numero.size() != muestra.size() || !numero.startsWith(muestra.left(cabeza))) {
        return false;
    }
    for (qsizetype i = cabeza; i < numero.size(); ++i) {
        if (numero.at(i) < QLatin1Char('0') || numero.at(i) > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

} // namespace

qlonglong AcumularVentaDelDia(db::Transaccion& t, const QDate& dia, const MontosVenta& m) {
    const auto venta =
        t.primera(QStringLiteral("SELECT VENTASID, CERRADO FROM VENTAS WHERE FECHAVEN = ?"), {dia});
    if (venta) {
        const qlonglong ventasId = venta->entero(QStringLiteral("VENTASID"));
        // The closing takes the same row lock, so a day closed by another terminal is seen
        // here, committed, and nothing is invoiced into it.
        if (venta->texto(QStringLiteral("CERRADO")) == QLatin1String("S") ||
            t.ejecutar(QStringLiteral("UPDATE VENTAS SET VALORAC = COALESCE(VALORAC, 0) + ?, "
                                      "DESAC = COALESCE(DESAC, 0) + ?, "
                                      "VALORSUBAC = COALESCE(VALORSUBAC, 0) + ?, "
                                      "VALORIVAAC = COALESCE(VALORIVAAC, 0) + ?, "
                                      "VALORADICIOAC = COALESCE(VALORADICIOAC, 0) + ? "
                                      "WHERE VENTASID = ? AND CERRADO <> 'S'"),
                       {m.valor, m.descuento, m.subtotal, m.iva, m.adicional, ventasId}) == 0) {
            throw SalidaRechazada(QStringLiteral("Debe cambiar el día operativo para seguir "
                                                 "facturando, porque el día ") +
                                  dia.toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral(" esta cerrado"));
        }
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
    // The highest number of the counter's own form (head and width, "A00001"): the numbers of
    // one form order as text as they do as numbers, and the counter keeps its head and width.
    // Numbers of another form never move it.
    QString mayor = numero;
    t.recorrer(QStringLiteral("SELECT CONS FROM HISTOMOV WHERE CODPREFIJO = ? AND "
                              "CHAR_LENGTH(CONS) = ? ORDER BY CONS DESC"),
               {prefijo, static_cast<int>(numero.size())}, [&](const db::Fila& fila) {
                   const QString cons = fila.texto(0);
                   if (!mismaForma(cons, numero)) {
                       return true;
                   }
                   mayor = std::max(mayor, cons);
                   return false;
               });
    Ajustes::grabar(t, Ajuste::ConsecutivoFactura, prefijo, mayor);
    return Contadores::siguiente(t, clave);
}

} // namespace est
