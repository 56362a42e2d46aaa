#include "parking/Cambio.h"
#include "AvisosGrabados.h"

#include <gtest/gtest.h>

using namespace est;

namespace {
class CambioTest : public ::testing::Test {
protected:
    void SetUp() override {
        llenar(10000, 0, 1900, 11900);
        cambio.mostrar();
    }
    // The bill's figures as its caller reads them (a column, the tariff), to the cent; the
    // total is also the one to charge.
    void llenar(double subtotal, double servicio, double iva, double total) {
        const auto d = [](double v) { return Dinero::desdeDouble(v); };
        cambio.llenar(d(subtotal), d(servicio), d(iva), d(total), d(total));
    }
    pruebas::AvisosGrabados avisos;
    Cambio cambio{avisos};
};
} // namespace

TEST_F(CambioTest, DescuentoRecibidoYCambio) {
    EXPECT_EQ(cambio.textoAPagar, QStringLiteral("11,900.00"));
    // A negative discount would raise what is charged: refused, naming the discount.
    cambio.textoDescuento = QStringLiteral("-500");
    EXPECT_FALSE(cambio.salirDescuento());
    EXPECT_TRUE(avisos.ultimo().contains(QStringLiteral("el descuento")));
    cambio.textoDescuento = QStringLiteral("500");
    ASSERT_TRUE(cambio.salirDescuento());
    EXPECT_EQ(cambio.descuento, Dinero::pesos(500));
    EXPECT_EQ(cambio.textoDescuento, QStringLiteral("500.00"));
    EXPECT_EQ(cambio.textoRecibido, QStringLiteral("11,400.00"));
    EXPECT_EQ(cambio.textoAPagar, QStringLiteral("11,400.00")); // 11,900 - 500
    cambio.textoRecibido = QStringLiteral("20,000");
    ASSERT_TRUE(cambio.salirRecibido());
    EXPECT_EQ(cambio.textoCambio, QStringLiteral("8,600.00"));
    ASSERT_TRUE(cambio.aceptar());
    EXPECT_EQ(cambio.TotalCobrar, Dinero::pesos(11400));
    LiquidacionEstadia l;
    cambio.volcar(l);
    EXPECT_EQ(l.VlrPagado, Dinero::pesos(20000));
    EXPECT_EQ(l.VlrCambio, Dinero::pesos(8600));
    EXPECT_EQ(l.VlrDescuento, Dinero::pesos(500));
    EXPECT_EQ(l.VlrTotal, Dinero::pesos(11900));
    EXPECT_EQ(l.VlrIva, Dinero::pesos(1900));
}

TEST_F(CambioTest, LimitesDelDescuentoYDelPago) {
    cambio.textoDescuento = QStringLiteral("11901");
    EXPECT_FALSE(cambio.salirDescuento());
    EXPECT_EQ(avisos.ultimo(), QStringLiteral("Debe digitar un valor menor al total facturado"));

    cambio.textoDescuento = QStringLiteral("11900"); // the whole total is accepted
    ASSERT_TRUE(cambio.salirDescuento());
    cambio.textoRecibido = QStringLiteral("300");
    ASSERT_TRUE(cambio.salirRecibido());
    EXPECT_EQ(cambio.cambio, Dinero::pesos(300));

    cambio.textoDescuento = QStringLiteral("0");
    ASSERT_TRUE(cambio.salirDescuento());
    cambio.textoRecibido = QStringLiteral("11899");
    EXPECT_FALSE(cambio.salirRecibido());
    EXPECT_EQ(avisos.ultimo(), QStringLiteral("Debe digitar un valor Mayor o Igual al Total "
                                              "Facturado menos (-) el Descuento "));
    cambio.textoRecibido = QStringLiteral("abc");
    EXPECT_FALSE(cambio.salirRecibido());
    EXPECT_EQ(avisos.mensajes.last().tipo, QStringLiteral("error"));
}

TEST_F(CambioTest, AceptarSinSalirDelCampoUsaLoMostrado) {
    // The operator typed an amount received and clicked "Aceptar" without leaving the field.
    cambio.textoRecibido = QStringLiteral("12000");
    ASSERT_TRUE(cambio.aceptar());
    EXPECT_EQ(cambio.recibido, Dinero::pesos(12000));
    EXPECT_EQ(cambio.cambio, Dinero::pesos(100));
    EXPECT_EQ(cambio.textoCambio, QStringLiteral("100.00"));

    // Too little received: refused, the dialog stays open.
    cambio.mostrar();
    cambio.textoRecibido = QStringLiteral("100");
    EXPECT_FALSE(cambio.aceptar());
    EXPECT_FALSE(cambio.aceptado);
}

TEST_F(CambioTest, TotalRecalculadoConServicioAdicionalGravado) {
    // The total after a discount is the rounded sum of subtotal and VAT, which may differ from
    // the billing window's total.
    llenar(2840.34, 1000, 539.66, 3380);
    cambio.mostrar();
    cambio.textoDescuento = QStringLiteral("0");
    ASSERT_TRUE(cambio.salirDescuento());
    EXPECT_EQ(cambio.textoTotal, QStringLiteral("3,380.00"));
}

TEST_F(CambioTest, LasCifrasSonLasMostradasAlCentavo) {
    // Figures with more decimals than shown are kept as shown: 2,840.335 is 2,840.34 on the
    // screen and in the settlement; 2840.34 + 539.66 = 3380 after a discount of 0.
    llenar(2840.335, 1000, 539.664, 3380);
    cambio.mostrar();
    EXPECT_EQ(cambio.textoSubtotal, QStringLiteral("2,840.34"));
    EXPECT_EQ(cambio.textoIva, QStringLiteral("539.66"));
    EXPECT_EQ(cambio.textoServicioAdicional, QStringLiteral("1,000.00"));
    ASSERT_TRUE(cambio.aceptar());
    LiquidacionEstadia l;
    cambio.volcar(l);
    EXPECT_EQ(l.VlrSubtotal, Dinero::centavos(284034));
    EXPECT_EQ(l.VlrIva, Dinero::centavos(53966));
    EXPECT_EQ(l.VlrTotal, Dinero::pesos(3380));
}

TEST_F(CambioTest, AnulacionYCancelacion) {
    cambio.anulacionConfirmada();
    EXPECT_TRUE(cambio.AnularFactura);
    EXPECT_EQ(avisos.ultimo(), QStringLiteral("Factura ANULADA !!!!. Para reversar \r\n la "
                                              "anulación de click en el botón Cancelar "));
    cambio.cancelar();
    EXPECT_FALSE(cambio.AnularFactura);
    EXPECT_FALSE(cambio.aceptado);
}

// The dialog charges the total it was filled with, never one re-derived from its captions: a
// monthly value whose VAT has cents (100,050 + 19,009.50 = 119,059.50) keeps them, and a
// discount is compared with that total.
TEST_F(CambioTest, CobraElTotalConElQueSeLleno) {
    llenar(100050, 0, 19009.5, 119059.5);
    cambio.mostrar();
    ASSERT_TRUE(cambio.revisarDescuento(QStringLiteral("59.50")));
    EXPECT_EQ(cambio.textoRecibido, QStringLiteral("119,000.00"));
    EXPECT_EQ(cambio.textoAPagar, QStringLiteral("119,000.00"));
    ASSERT_TRUE(cambio.revisarRecibido(QStringLiteral("120,000")));
    EXPECT_EQ(cambio.cambio, Dinero::pesos(1000)); // 120,000 - (119,059.50 - 59.50)
    ASSERT_TRUE(cambio.aceptar());
    EXPECT_EQ(cambio.TotalCobrar, Dinero::pesos(119000));
    EXPECT_FALSE(cambio.revisarDescuento(QStringLiteral("119060")));
}

// What is due, the change and the total charged are exact cents, as the invoice row stores
// them: subtracting doubles leaves remainders (119,059.50 - 0.10 from 120,000 gives
// 940.6000000000058). Compared with EXPECT_EQ on purpose: a remainder is within the few units
// in the last place that EXPECT_DOUBLE_EQ forgives.
TEST_F(CambioTest, CambioYTotalSinRestosBinarios) {
    const struct {
        double total;
        const char *descuento, *recibido;
        double aPagar, vuelto;
    } casos[] = {
        {3034, "0.20", "5000", 3033.8, 1966.2},
        {3034, "10.05", "5000", 3023.95, 1976.05},
        {119059.5, "0.10", "120000", 119059.4, 940.6},
        {119059.5, "0.15", "120000", 119059.35, 940.65},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descuento);
        llenar(c.total, 0, 0, c.total);
        cambio.mostrar();
        ASSERT_TRUE(cambio.revisarDescuento(QLatin1String(c.descuento)));
        EXPECT_EQ(cambio.recibido.aDouble(), c.aPagar);
        ASSERT_TRUE(cambio.revisarRecibido(QLatin1String(c.recibido)));
        EXPECT_EQ(cambio.cambio.aDouble(), c.vuelto);
        ASSERT_TRUE(cambio.aceptar());
        EXPECT_EQ(cambio.TotalCobrar.aDouble(), c.aPagar);
        LiquidacionEstadia l;
        cambio.volcar(l);
        EXPECT_EQ(l.VlrCambio.aDouble(), c.vuelto);
    }
}
