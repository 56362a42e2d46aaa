#include "CajaDePrueba.h"
#include "cash/CierreCaja.h"
#include "cash/PagoMensualidad.h"

using namespace est;
using pruebas::FacturaCaja;

namespace {

// A payment of the dialog in whole pesos: received, change, discount.
CobroMensualidad enPesos(qint64 recibido, qint64 cambio, qint64 descuento, bool anulada) {
    return {Dinero::pesos(recibido), Dinero::pesos(cambio), Dinero::pesos(descuento), anulada};
}

// A day of ANA with one daily invoice and one monthly payment made by the payment routine,
// closed with the text receipt.
class CierreMixtoTest : public pruebas::CajaDePrueba {};

TEST_F(CierreMixtoTest, DiaConFacturaDiariaYMensualidadPagada) {
    const qlonglong ana = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
    global().ajustes().GrabarVarios(Ajuste::PrefijoFactura, QStringLiteral("FE"));
    global().ajustes().GrabarVarios(Ajuste::RegimenIva, QStringLiteral("1"));
    global().ajustes().GrabarVarios(Ajuste::PrecioIncluyeIva, QStringLiteral("N"));
    conexion().ejecutar(
        QStringLiteral("UPDATE CONTRATO SET FECHAINI = ?, FECHAFIN = ? WHERE CONTRAID = ?"),
        {QDate(2024, 3, 1), QDate(2024, 3, 31), contraid_});

    // Daily: two hours at 1,681 + 319 VAT = 4,000, less a discount of 500: the customer paid
    // 3,500 (TOTAL keeps what was paid).
    factura(dia(QDate(2024, 3, 15)), {.cons = QStringLiteral("00001"),
                                      .cajeroid = ana,
                                      .cajerosid = ana,
                                      .total = 3500,
                                      .descu = 500,
                                      .subtotalart = 1681,
                                      .ivaart = 319,
                                      .horas = 2});
    // Monthly: 60,000 + 19 % = 71,400, less a discount of 1,400: the customer paid 70,000.
    PagoMensualidad pago(global());
    const auto cuota =
        pago.Preparar(QStringLiteral("01"), QStringLiteral("ABC123"), QStringLiteral("1"));
    ASSERT_TRUE(cuota) << avisos_.textos().join(QLatin1Char('|')).toStdString();
    DestinoPago sinRecibo;
    const auto pagada = pago.Pagar(*cuota, enPesos(70000, 0, 1400, false), sinRecibo);
    ASSERT_TRUE(pagada);
    EXPECT_EQ(pagada->numero, QStringLiteral("00002")); // 00001 is the daily invoice's

    CierreCaja cierre(global(), *impresion_, nullptr, QString());
    cierre.buscarDiaPendiente();
    avisos_.respuestas.enqueue(true);
    ASSERT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::Cerrado);
    const QString t = impresion_->TextoImpresion;

    // The drawer holds 3,500 + 70,000 = 73,500.
    const QString neto = QStringLiteral("$73,500.00");
    const QStringList mensual{
        QStringLiteral("FACTURACION MENSUAL"),
        linea(QStringLiteral("    Subtotal   :"), QStringLiteral("$60,000.00")),
        linea(QStringLiteral("    IVA 19     :"), QStringLiteral("$11,400.00")),
        linea(QStringLiteral("    Descuentos :"), QStringLiteral("$1,400.00")),
        linea(QStringLiteral("    Total      :"), QStringLiteral("$71,400.00")),
        QStringLiteral("                   ------------------"),
        linea(QStringLiteral("Neto           :"), neto),
    };
    EXPECT_TRUE(t.contains(mensual.join(QStringLiteral("\r\n ")))) << t.toStdString();
    for (const QString& l :
         {linea(QStringLiteral("TOTAL DESCUENTO:"), QStringLiteral("$1,900.00")),
          linea(QStringLiteral("TOTAL NETO CAJA:"), neto),
          QStringLiteral("FORMA DE PAGO: EFECTIVO    ") + neto, QStringLiteral("00001 AL 00002")}) {
        EXPECT_TRUE(t.contains(l + QStringLiteral("\r\n "))) << l.toStdString();
    }
    EXPECT_DOUBLE_EQ(cierre.netomen, 73500);
}

} // namespace
