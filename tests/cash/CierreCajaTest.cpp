#include "cash/CierreCaja.h"
#include "CajaDePrueba.h"

using namespace est;
using pruebas::CuotaCaja;
using pruebas::FacturaCaja;

namespace {

const QDate kDia(2024, 3, 15);

class CierreCajaTest : public pruebas::CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        ana_ = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
    }

    CierreCaja::Resultado cerrar(bool detalle = false, bool soloCero = false) {
        cierre_ = std::make_unique<CierreCaja>(global(), *impresion_, nullptr, QString());
        cierre_->buscarDiaPendiente();
        cierre_->conDetalle = detalle;
        cierre_->soloFacturasEnCero = soloCero;
        avisos_.respuestas.enqueue(true);
        return cierre_->cerrarDiaPendiente();
    }

    QString cerrado(const QDate& fecha) {
        return conexion()
            .primera(QStringLiteral("SELECT CERRADO FROM VENTAS WHERE FECHAVEN = ?"), {fecha})
            ->texto(0);
    }

    // Two hours at 1,681 + 319 VAT with an additional of 1,190 (1,000 + 190 VAT): 5,190; one
    // hour of 2,000 with a discount of 200, stored as charged: 1,800. Ana collected 6,990.
    void diaDeAna(qlonglong ventas) {
        factura(ventas, {.cons = QStringLiteral("00001"),
                         .cajeroid = ana_,
                         .cajerosid = ana_,
                         .total = 5190,
                         .subtotalart = 1681,
                         .ivaart = 319,
                         .horas = 2,
                         .adicional = 1190,
                         .subtotaladi = 1000,
                         .ivaadi = 190});
        factura(ventas, {.cons = QStringLiteral("00002"),
                         .cajeroid = ana_,
                         .cajerosid = ana_,
                         .total = 1800,
                         .descu = 200,
                         .subtotalart = 1681,
                         .ivaart = 319});
    }

    qlonglong ana_ = 0;
    std::unique_ptr<CierreCaja> cierre_;
};

TEST_F(CierreCajaTest, UnCajeroSinMensualidades) {
    diaDeAna(dia(kDia));
    ASSERT_EQ(cerrar(), CierreCaja::Resultado::Cerrado);

    const QString ceros = QStringLiteral("$.00");
    QStringList l{QString(),
                  QStringLiteral("     CIERRE DIARIO DEL 15/03/2024"),
                  QString(),
                  QString(),
                  QStringLiteral("Cajero  No: 01 ANA"),
                  QString(),
                  QStringLiteral("FACTURACION DIARIA"),
                  linea(QStringLiteral("    Subtotal   :"), QStringLiteral("$5,043.00")),
                  linea(QStringLiteral("    IVA 19     :"), QStringLiteral("$957.00")),
                  linea(QStringLiteral("    ADICIONALES:"), QStringLiteral("$1,000.00")),
                  linea(QStringLiteral("    IVA ADIC 19:"), QStringLiteral("$190.00")),
                  linea(QStringLiteral("    Descuentos :"), QStringLiteral("$200.00")),
                  linea(QStringLiteral("    Total      :"), QStringLiteral("$6,990.00")),
                  QString(),
                  QStringLiteral("FACTURACION MENSUAL"),
                  linea(QStringLiteral("    Subtotal   :"), ceros),
                  linea(QStringLiteral("    IVA 19     :"), ceros),
                  linea(QStringLiteral("    Descuentos :"), ceros),
                  linea(QStringLiteral("    Total      :"), ceros),
                  QStringLiteral("                   ------------------"),
                  linea(QStringLiteral("Neto           :"), QStringLiteral("$6,990.00")),
                  QString(),
                  QString(),
                  linea(QStringLiteral("SUBTOTAL       :"), QStringLiteral("$5,043.00")),
                  linea(QStringLiteral("TOTAL IVA 19   :"), QStringLiteral("$957.00")),
                  linea(QStringLiteral("ADICIONALES    :"), QStringLiteral("$1,000.00")),
                  linea(QStringLiteral("TOT.ADI IVA 19 :"), QStringLiteral("$190.00")),
                  linea(QStringLiteral("TOTAL DESCUENTO:"), QStringLiteral("$200.00")),
                  linea(QStringLiteral("TOTAL FACTURADO:"), QStringLiteral("$6,990.00")),
                  QStringLiteral("                   =================="),
                  linea(QStringLiteral("TOTAL NETO CAJA:"), QStringLiteral("$6,990.00")),
                  QString(),
                  QStringLiteral("FORMA DE PAGO: EFECTIVO     $6,990.00"),
                  QStringLiteral("FACTURADO DESDE "),
                  QStringLiteral("00001 AL 00002"),
                  QString(),
                  QString()};
    const QString esperado = texto(l + pie()) + cola();
    EXPECT_EQ(impresion_->TextoImpresion, esperado);
    EXPECT_EQ(impreso(), esperado);

    // The day is closed, the operating day moved on, the closing audited.
    EXPECT_EQ(cerrado(kDia), QStringLiteral("S"));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::DiaOperativo), QStringLiteral("16/03/2024"));
    EXPECT_EQ(global().sesion().DiaOperativo, QStringLiteral("16/03/2024"));
    EXPECT_TRUE(conexion().primera(
        QStringLiteral("SELECT 1 FROM LOGAUDI WHERE DOCUMENTO = 'Cierre de Caja del dia "
                       "15/03/2024' AND OPERACION = ''")));
    EXPECT_DOUBLE_EQ(cierre_->netomen, 6990);
    EXPECT_EQ(cierre_->valorInforme(QStringLiteral("valmax")).toString(), QStringLiteral("00002"));
}

TEST_F(CierreCajaTest, DosCajerosConFacturasDiariasYMensuales) {
    const qlonglong luis = cajero(QStringLiteral("02"), QStringLiteral("LUIS"));
    cajero(QStringLiteral("00"), QStringLiteral("NADIE"), 0);
    const qlonglong v = dia(kDia);
    // Luis's invoice has no entry cashier (0): it counts for the collecting one.
    factura(v, {.cons = QStringLiteral("00003"),
                .cajeroid = 0,
                .cajerosid = luis,
                .total = 4000,
                .subtotalart = 3361.34,
                .ivaart = 638.66});
    factura(v, {.cons = QStringLiteral("00001"),
                .cajeroid = ana_,
                .cajerosid = ana_,
                .total = 2000,
                .subtotalart = 1680.67,
                .ivaart = 319.33});
    // Ana's monthly block comes from the instalment (CONDET), not from the invoice row.
    factura(v, {.cons = QStringLiteral("00002"),
                .cajeroid = ana_,
                .cajerosid = {},
                .tipo = QStringLiteral("S"),
                .total = 1,
                .subtotal = 1,
                .iva = 1});
    cuota({.cajeroid = ana_,
           .pago = kDia,
           .numfact = QStringLiteral("00002"),
           .valor = 49000,
           .total = 50000,
           .descu = 1000,
           .iva = 7983.19,
           .subtotal = 42016.81});

    ASSERT_EQ(cerrar(), CierreCaja::Resultado::Cerrado);
    const QString t = impresion_->TextoImpresion;
    const auto ana = t.indexOf(QStringLiteral("Cajero  No: 01 ANA"));
    const auto luisEn = t.indexOf(QStringLiteral("Cajero  No: 02 LUIS"));
    ASSERT_GE(ana, 0);
    ASSERT_GT(luisEn, ana);
    const QString bloqueAna = t.mid(ana, luisEn - ana);
    EXPECT_TRUE(bloqueAna.contains(
        linea(QStringLiteral("    Subtotal   :"), QStringLiteral("$42,016.81"))));
    EXPECT_TRUE(bloqueAna.contains(
        linea(QStringLiteral("    Total      :"), QStringLiteral("$50,000.00"))));
    EXPECT_TRUE(bloqueAna.contains(
        linea(QStringLiteral("Neto           :"), QStringLiteral("$51,000.00"))));
    EXPECT_TRUE(t.mid(luisEn).contains(
        linea(QStringLiteral("    Total      :"), QStringLiteral("$4,000.00"))));
    EXPECT_TRUE(t.contains(QStringLiteral("00001 AL 00003")));
    // The report variables hold the last cashier's (Luis's) figures.
    EXPECT_DOUBLE_EQ(cierre_->totmen, 0);
    EXPECT_DOUBLE_EQ(cierre_->netomen, 4000);
}

TEST_F(CierreCajaTest, CajeroSoloConMensualidades) {
    const qlonglong v = dia(kDia);
    factura(v, {.cons = QStringLiteral("M0001"),
                .cajeroid = ana_,
                .tipo = QStringLiteral("S"),
                .total = 60000});
    cuota({.cajeroid = ana_,
           .pago = kDia,
           .numfact = QStringLiteral("M0001"),
           .valor = 60000,
           .total = 60000,
           .descu = 0,
           .iva = 9579.83,
           .subtotal = 50420.17});
    ASSERT_EQ(cerrar(), CierreCaja::Resultado::Cerrado);
    const QString t = impresion_->TextoImpresion;
    const auto mensual = t.indexOf(QStringLiteral("FACTURACION MENSUAL"));
    EXPECT_TRUE(t.left(mensual).contains(
        linea(QStringLiteral("    Total      :"), QStringLiteral("$.00"))));
    EXPECT_TRUE(t.mid(mensual).contains(
        linea(QStringLiteral("    Subtotal   :"), QStringLiteral("$50,420.17"))));
    EXPECT_TRUE(
        t.contains(linea(QStringLiteral("Neto           :"), QStringLiteral("$60,000.00"))));
    EXPECT_TRUE(t.contains(QStringLiteral("M0001 AL M0001")));
    EXPECT_DOUBLE_EQ(cierre_->submen, 50420.17);
}

TEST_F(CierreCajaTest, PorcentajeCeroDejaLosAdicionalesEnteros) {
    global().ajustes().GrabarVarios(Ajuste::PorcentajeIva, QStringLiteral("0"));
    factura(dia(kDia), {.cons = QStringLiteral("00001"),
                        .cajeroid = ana_,
                        .total = 3190,
                        .subtotalart = 2000,
                        .adicional = 1190,
                        .subtotaladi = 1190});
    ASSERT_EQ(cerrar(), CierreCaja::Resultado::Cerrado);
    const QString t = impresion_->TextoImpresion;
    for (const QString& l :
         {linea(QStringLiteral("    ADICIONALES:"), QStringLiteral("$1,190.00")),
          linea(QStringLiteral("    IVA ADIC 0:"), QStringLiteral("$.00")),
          linea(QStringLiteral("ADICIONALES    :"), QStringLiteral("$1,190.00")),
          linea(QStringLiteral("TOT.ADI IVA 0 :"), QStringLiteral("$.00")),
          linea(QStringLiteral("TOTAL FACTURADO:"), QStringLiteral("$3,190.00"))}) {
        EXPECT_TRUE(t.contains(l)) << l.toStdString();
    }
}

// Each stay's lines are priced to the cent and its charge rounded to whole pesos (half to
// even), so the lines can miss what was charged: the closing shows that rounding on a line of
// its own and its lines add up to the total charged.
TEST_F(CierreCajaTest, AjusteAlPesoCuadraLasLineasConLoCobrado) {
    const qlonglong v = dia(kDia);
    // 2,550 + 484.50 = 3,034.50, charged 3,034.
    factura(v, {.cons = QStringLiteral("00001"),
                .cajeroid = ana_,
                .total = 3034,
                .subtotalart = 2550,
                .ivaart = 484.5});
    // 3 hours of 850.17 + 161.53 (2,550.51 + 484.59) and the service 1,000 + 190: 4,225.10,
    // charged 4,225.
    factura(v, {.cons = QStringLiteral("00002"),
                .cajeroid = ana_,
                .total = 4225,
                .subtotalart = 850.17,
                .ivaart = 161.53,
                .horas = 3,
                .adicional = 1000,
                .subtotaladi = 1000,
                .ivaadi = 190});
    // 3,034.50 less a discount of 500, charged 2,534.
    factura(v, {.cons = QStringLiteral("00003"),
                .cajeroid = ana_,
                .total = 2534,
                .descu = 500,
                .subtotalart = 2550,
                .ivaart = 484.5});
    ASSERT_EQ(cerrar(), CierreCaja::Resultado::Cerrado);

    // 7,650.51 + 1,453.59 + 1,000 + 190 - 500 - 1.10 = 9,793 = 3,034 + 4,225 + 2,534.
    const auto seguidas = [](const QStringList& l) { return l.join(QStringLiteral("\r\n ")); };
    const QString t = impresion_->TextoImpresion;
    EXPECT_TRUE(t.contains(
        seguidas({linea(QStringLiteral("    Subtotal   :"), QStringLiteral("$7,650.51")),
                  linea(QStringLiteral("    IVA 19     :"), QStringLiteral("$1,453.59")),
                  linea(QStringLiteral("    ADICIONALES:"), QStringLiteral("$1,000.00")),
                  linea(QStringLiteral("    IVA ADIC 19:"), QStringLiteral("$190.00")),
                  linea(QStringLiteral("    Descuentos :"), QStringLiteral("$500.00")),
                  linea(QStringLiteral("    AJUSTE PESO:"), QStringLiteral("$-1.10")),
                  linea(QStringLiteral("    Total      :"), QStringLiteral("$9,793.00"))})))
        << t.toStdString();
    EXPECT_TRUE(t.contains(
        seguidas({linea(QStringLiteral("SUBTOTAL       :"), QStringLiteral("$7,650.51")),
                  linea(QStringLiteral("TOTAL IVA 19   :"), QStringLiteral("$1,453.59")),
                  linea(QStringLiteral("ADICIONALES    :"), QStringLiteral("$1,000.00")),
                  linea(QStringLiteral("TOT.ADI IVA 19 :"), QStringLiteral("$190.00")),
                  linea(QStringLiteral("TOTAL DESCUENTO:"), QStringLiteral("$500.00")),
                  linea(QStringLiteral("AJUSTE AL PESO :"), QStringLiteral("$-1.10")),
                  linea(QStringLiteral("TOTAL FACTURADO:"), QStringLiteral("$9,793.00"))})))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("FORMA DE PAGO: EFECTIVO     $9,793.00")));
    // The monthly block, with nothing to adjust, keeps its layout.
    EXPECT_EQ(t.count(QStringLiteral("AJUSTE")), 2);
}

TEST_F(CierreCajaTest, NumerosDeFacturaSeComparanComoTexto) {
    const qlonglong v = dia(kDia);
    for (const char* cons : {"10", "9", "100"}) {
        factura(v, {.cons = QLatin1String(cons), .cajeroid = ana_, .total = 2000});
    }
    // An instalment numbered "099" is the lowest as text.
    cuota({.cajeroid = ana_, .pago = kDia, .numfact = QStringLiteral("099"), .valor = 1});
    ASSERT_EQ(cerrar(true), CierreCaja::Resultado::Cerrado);
    const QString t = impresion_->TextoImpresion;
    EXPECT_TRUE(t.contains(QStringLiteral("099 AL 9")));
    // The detail list: daily invoices (net of discount) with their series and instalments,
    // ordered as text.
    EXPECT_TRUE(
        t.contains(QStringLiteral("Nº FACTURA  VALOR\r\n FE-099 : 1 : FM\r\n FE-10 : 2000 : FD"
                                  "\r\n FE-100 : 2000 : FD\r\n FE-9 : 2000 : FD\r\n")))
        << t.toStdString();
}

// The zero-value stays are numbered in a series of their own ("00", unpadded): they are not
// part of the range of the billing prefix, and the detail list tells the two series apart.
TEST_F(CierreCajaTest, RangoSoloDelPrefijoDeFacturacion) {
    const qlonglong v = dia(kDia);
    factura(v, {.cons = QStringLiteral("1"), .prefijo = QStringLiteral("00"), .cajeroid = ana_});
    factura(v, {.cons = QStringLiteral("00001"), .cajeroid = ana_, .total = 2000});
    factura(v, {.cons = QStringLiteral("00002"), .cajeroid = ana_, .total = 2000});
    factura(v, {.cons = QStringLiteral("2"), .prefijo = QStringLiteral("00"), .cajeroid = ana_});
    ASSERT_EQ(cerrar(true), CierreCaja::Resultado::Cerrado);
    const QString t = impresion_->TextoImpresion;
    EXPECT_TRUE(t.contains(QStringLiteral("\r\n 00001 AL 00002\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nº FACTURA  VALOR\r\n 00-1 : 0 : FD\r\n 00-2 : 0 : FD"
                                          "\r\n FE-00001 : 2000 : FD\r\n FE-00002 : 2000 : FD")))
        << t.toStdString();
    EXPECT_EQ(cierre_->valorInforme(QStringLiteral("valmin")).toString(), QStringLiteral("00001"));
    EXPECT_EQ(cierre_->valorInforme(QStringLiteral("valmax")).toString(), QStringLiteral("00002"));
}

TEST_F(CierreCajaTest, FacturasEnCeroListadas) {
    const qlonglong v = dia(kDia);
    factura(v, {.cons = QStringLiteral("00002"), .cajeroid = ana_, .total = 0});
    factura(v, {.cons = QStringLiteral("00001"), .cajeroid = ana_, .total = 2000});
    factura(v, {.cons = QStringLiteral("00003"),
                .cajeroid = ana_,
                .tipo = QStringLiteral("S"),
                .total = 0});
    ASSERT_EQ(cerrar(false, true), CierreCaja::Resultado::Cerrado);
    EXPECT_TRUE(impresion_->TextoImpresion.contains(
        QStringLiteral("Nº FACTURA  VALOR\r\n FE-00002 : 0 : FD\r\n \r\n Elaborado")));
    EXPECT_EQ(cierre_->valorInforme(QStringLiteral("factcero")).toString(), QStringLiteral("S"));
}

TEST_F(CierreCajaTest, DosDiasAbiertosSeCierranDelMasAntiguo) {
    const QDate antes = kDia.addDays(-1);
    diaDeAna(dia(kDia));
    factura(dia(antes), {.cons = QStringLiteral("00000"), .cajeroid = ana_, .total = 1000});
    ASSERT_EQ(cerrar(), CierreCaja::Resultado::Cerrado);
    EXPECT_EQ(cierre_->fechaPendiente, QStringLiteral("14/03/2024"));
    EXPECT_EQ(cerrado(antes), QStringLiteral("S"));
    EXPECT_EQ(cerrado(kDia), QStringLiteral("N"));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::DiaOperativo), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(impresion_->TextoImpresion.contains(QStringLiteral("00000 AL 00000")));

    ASSERT_EQ(cerrar(), CierreCaja::Resultado::Cerrado);
    EXPECT_EQ(cierre_->fechaPendiente, QStringLiteral("15/03/2024"));
    EXPECT_EQ(cerrado(kDia), QStringLiteral("S"));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::DiaOperativo), QStringLiteral("16/03/2024"));

    cierre_->buscarDiaPendiente();
    EXPECT_FALSE(cierre_->hayPendiente());
    EXPECT_EQ(cierre_->mensajePendiente(), QStringLiteral(" No hay Cierre Pendiente "));
    EXPECT_EQ(cierre_->cerrarDiaPendiente(), CierreCaja::Resultado::SinPendiente);
}

TEST_F(CierreCajaTest, SinConfirmacionNadaCambiaYLosVehiculosDentroSoloAvisan) {
    dia(kDia);
    conexion().ejecutar(
        QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, CAJEROID) "
                       "SELECT MIN(VEHID), ?, '09:00', 'X', ? FROM VEHICULO"),
        {kDia, ana_});
    auto cierre = CierreCaja(global(), *impresion_, nullptr, QString());
    cierre.buscarDiaPendiente();
    EXPECT_EQ(cierre.mensajePendiente(), QStringLiteral(" Pendiente Cierre del  15/03/2024"));
    avisos_.respuestas.enqueue(false);
    EXPECT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::Cancelado);
    EXPECT_EQ(avisos_.textos(),
              (QStringList{QStringLiteral("Existen Vehiculos dentro del estacionadero. "),
                           QStringLiteral("Una vez se haya hecho el Cierre no se podrá Facturar "
                                          "más en esta Caja. \rEstá seguro de hacer el cierre "
                                          "de caja?")}));
    EXPECT_EQ(cerrado(kDia), QStringLiteral("N"));
    EXPECT_TRUE(impreso().isEmpty());

    // Closed meanwhile by another terminal: nothing more is written.
    conexion().ejecutar(QStringLiteral("UPDATE VENTAS SET CERRADO = 'S'"));
    global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("20/03/2024"));
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::CerradoPorOtro);
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::DiaOperativo), QStringLiteral("20/03/2024"));
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM LOGAUDI WHERE DOCUMENTO "
                                                   "STARTING WITH 'Cierre de Caja'")));
}

} // namespace
