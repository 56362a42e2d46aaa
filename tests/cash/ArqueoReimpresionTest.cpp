#include "CajaDePrueba.h"
#include "cash/ArqueoCaja.h"
#include "cash/ReimpresionCierre.h"

using namespace est;
using pruebas::CuotaCaja;
using pruebas::FacturaCaja;

namespace {

const QDate kDia(2024, 3, 15);

// Ana let the car in, Luis collected at the exit: two hours of 2,000 less 200, 3,800 in his
// drawer. Ana also took an instalment of 60,000 less 1,000 (59,000 in her drawer) and has the
// day's monthly-payment invoice, which stores the total before the discount.
class ArqueoReimpresionTest : public pruebas::CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        ana_ = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
        luis_ = cajero(QStringLiteral("02"), QStringLiteral("LUIS"));
        const qlonglong v = dia(kDia);
        factura(v, {.cons = QStringLiteral("00001"),
                    .cajeroid = ana_,
                    .cajerosid = luis_,
                    .total = 3800,
                    .descu = 200,
                    .subtotalart = 1680.67,
                    .ivaart = 319.33,
                    .horas = 2});
        factura(v, {.cons = QStringLiteral("00002"),
                    .cajeroid = ana_,
                    .cajerosid = {},
                    .tipo = QStringLiteral("S"),
                    .total = 60000,
                    .descu = 1000,
                    .subtotal = 50420.17,
                    .iva = 9579.83});
        cuota({.cajeroid = ana_,
               .pago = kDia,
               .numfact = QStringLiteral("00002"),
               .valor = 59000,
               .total = 60000,
               .descu = 1000});
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
    }

    ArqueoCaja::Resultado arqueo(const QString& codigo) {
        return ArqueoCaja(global(), *impresion_, nullptr, QString()).imprimir(codigo);
    }

    qlonglong ana_ = 0, luis_ = 0;
};

TEST_F(ArqueoReimpresionTest, ArqueoCuentaLoCobradoPorElCajeroDeSalida) {
    ASSERT_EQ(arqueo(QStringLiteral("02")), ArqueoCaja::Resultado::Impreso);
    const QString esperado =
        texto(QStringList{QString(), QStringLiteral("     ARQUEO DE CAJA DEL 15/03/2024"),
                          QString(), QString(), QStringLiteral("Cajero  No: 02 LUIS"), QString(),
                          linea(QStringLiteral("Fact.Diaria     :"), QStringLiteral("$3,800.00")),
                          linea(QStringLiteral("Fact.Mensual    :"), QStringLiteral("$.00")),
                          linea(QStringLiteral("Total Rebajas   :"), QStringLiteral("$200.00")),
                          QStringLiteral("                   ------------------"),
                          linea(QStringLiteral("Total Neto      :"), QStringLiteral("$3,800.00")),
                          QString()} +
              pie()) +
        cola();
    EXPECT_EQ(impreso(), esperado);
}

TEST_F(ArqueoReimpresionTest, ArqueoRechazaCodigosSinMovimiento) {
    const struct {
        QString codigo;
        ArqueoCaja::Resultado resultado;
        QString mensaje;
    } casos[] = {
        {QString(), ArqueoCaja::Resultado::SinCodigo,
         QStringLiteral("Debe asignar el Código del Cajero")},
        {QStringLiteral("99"), ArqueoCaja::Resultado::NoExiste,
         QStringLiteral("Código de Cajero 99 no Existe")},
        // Ana collected only the instalment: the entry she took does not count here.
        {QStringLiteral("01"), ArqueoCaja::Resultado::SinMovimiento,
         QStringLiteral("Código de Cajero 01 no tiene Movimiento")},
    };
    for (const auto& c : casos) {
        avisos_.mensajes.clear();
        EXPECT_EQ(arqueo(c.codigo), c.resultado) << c.codigo.toStdString();
        EXPECT_EQ(avisos_.textos(), QStringList{c.mensaje});
    }
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_F(ArqueoReimpresionTest, ReimpresionAtribuyeAlCajeroDeEntradaYUsaLasFacturasMensuales) {
    ReimpresionCierre reimpresion(global(), *impresion_, nullptr, QString());
    ASSERT_EQ(reimpresion.imprimir(QStringLiteral("15/03/2024")),
              ReimpresionCierre::Resultado::Impreso);
    const QString t = impreso();
    EXPECT_TRUE(t.contains(QStringLiteral("     CIERRE DIARIO DEL 15/03/2024\r\n \r\n \r\n "
                                          "Cajero  No: 01 ANA\r\n")));
    EXPECT_FALSE(t.contains(QStringLiteral("LUIS")));
    const auto mensual = t.indexOf(QStringLiteral("FACTURACION MENSUAL"));
    for (const QString& l :
         {linea(QStringLiteral("    Subtotal   :"), QStringLiteral("$50,420.17")),
          linea(QStringLiteral("    IVA 19     :"), QStringLiteral("$9,579.83")),
          linea(QStringLiteral("    Descuentos :"), QStringLiteral("$1,000.00")),
          linea(QStringLiteral("    Total      :"), QStringLiteral("$60,000.00"))}) {
        EXPECT_GT(t.indexOf(l, mensual), mensual) << l.toStdString();
    }
    for (const QString& l :
         {linea(QStringLiteral("    IVA 19 ADI :"), QStringLiteral("$.00")),
          // 3,800 of the car and 60,000 - 1,000 of the instalment.
          linea(QStringLiteral("Neto           :"), QStringLiteral("$62,800.00")),
          linea(QStringLiteral("TOTAL IVA 19 AD:"), QStringLiteral("$.00")),
          linea(QStringLiteral("SUBTOTAL       :"), QStringLiteral("$53,781.51")),
          QStringLiteral("00001 AL 00002\r\n \r\n \r\n Elaborado el 15/03/2024 14:05:09")}) {
        EXPECT_TRUE(t.contains(l)) << l.toStdString();
    }
    EXPECT_EQ(reimpresion.valorInforme(QStringLiteral("vcadena")).toString(), t);
}

TEST_F(ArqueoReimpresionTest, ReimpresionDeFechaVaciaOSinVentas) {
    ReimpresionCierre reimpresion(global(), *impresion_, nullptr, QString());
    EXPECT_EQ(reimpresion.imprimir(QStringLiteral("  /  /    ")),
              ReimpresionCierre::Resultado::FechaInvalida);
    EXPECT_EQ(avisos_.textos(), QStringList{QStringLiteral("Fecha NO válida")});
    EXPECT_TRUE(impreso().isEmpty());

    ASSERT_EQ(reimpresion.imprimir(QStringLiteral("01/01/2024")),
              ReimpresionCierre::Resultado::Impreso);
    const QString t = impreso();
    EXPECT_FALSE(t.contains(QStringLiteral("Cajero  No:")));
    EXPECT_TRUE(t.contains(linea(QStringLiteral("TOTAL FACTURADO:"), QStringLiteral("$.00"))));
    EXPECT_TRUE(t.contains(QStringLiteral("0 AL 0")));
}

} // namespace
