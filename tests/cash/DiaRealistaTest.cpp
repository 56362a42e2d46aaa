#include "CajaDePrueba.h"
#include "cash/ArqueoCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ReimpresionCierre.h"

#include <QLocale>

using namespace est;
using pruebas::CuotaCaja;
using pruebas::FacturaCaja;

namespace {

const QDate kDia(2024, 3, 15);

// A day of three cashiers billed through the exit transaction itself: discounts, a stay of no
// value, an annulment, prices with and without VAT and a lot that is not VAT-responsible, plus a
// monthly payment. Every figure below is what the customers paid, worked out by hand.
class DiaRealistaTest : public pruebas::CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        ana_ = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
        luis_ = cajero(QStringLiteral("02"), QStringLiteral("LUIS"));
        eva_ = cajero(QStringLiteral("03"), QStringLiteral("EVA"));
        conexion().ejecutar(
            QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                           "VALUES ('02', 'CAMION', 2550, 'Horas')"));
        conexion().ejecutar(
            QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                           "SELECT 'TRK001', (SELECT TIPVEHID FROM TIPOVEHI WHERE CODTIPO = "
                           "'02'), MARCAID, TERID FROM VEHICULO WHERE PLACA = 'ABC123'"));
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
        global().CargarValoresTrabajo();
    }

    void regimen(const char* responsable, const char* incluyeIva) {
        global().ajustes().GrabarVarios(Ajuste::RegimenIva, QLatin1String(responsable));
        global().ajustes().GrabarVarios(Ajuste::PrecioIncluyeIva, QLatin1String(incluyeIva));
    }

    // One stay of `placa` entered and collected by `cajero`.
    FacturaRegistrada estadia(const QString& placa, qlonglong cajero, QTime entrada, int minutos,
                              double descuento = 0, bool anular = false) {
        return salida(
                   placa, cajero, QDateTime(kDia, entrada), minutos,
                   [descuento](double) { return descuento; }, anular)
            .factura;
    }

    void facturarDia() {
        const QString carro = QStringLiteral("ABC123"), camion = QStringLiteral("TRK001");
        // Responsible for VAT, prices with VAT: a car hour is 2,000.
        regimen("1", "S");
        estadia(carro, ana_, QTime(7, 0), 120, 500);       // 4,000 - 500 = 3,500
        estadia(carro, luis_, QTime(9, 30), 60);           // 2,000
        estadia(carro, eva_, QTime(11, 0), 0);             // no value: the "00" series
        estadia(carro, ana_, QTime(11, 30), 180, 0, true); // annulled: 0
        // Prices without VAT: a truck hour is 2,550 + 484.50, charged 3,034 (half to even).
        regimen("1", "N");
        estadia(camion, luis_, QTime(13, 0), 60, 34);    // 3,034 - 34 = 3,000
        estadia(camion, eva_, QTime(14, 30), 120, 1069); // 6,069 - 1,069 = 5,000
        // Not responsible for VAT: the hour is 2,000 with no VAT.
        regimen("0", "N");
        estadia(carro, ana_, QTime(17, 0), 60); // 2,000
        // Eva's monthly payment: 100,000 + 19,000 VAT less 19,000, stored before the discount.
        factura(conexion()
                    .primera(QStringLiteral("SELECT VENTASID FROM VENTAS"))
                    ->entero(QStringLiteral("VENTASID")),
                {.cons = QStringLiteral("00007"),
                 .cajeroid = eva_,
                 .cajerosid = {},
                 .tipo = QStringLiteral("S"),
                 .total = 119000,
                 .descu = 19000,
                 .subtotal = 100000,
                 .iva = 19000});
        cuota({.cajeroid = eva_,
               .pago = kDia,
               .numfact = QStringLiteral("00007"),
               .valor = 100000,
               .total = 119000,
               .descu = 19000,
               .iva = 19000,
               .subtotal = 100000});
    }

    qlonglong ana_ = 0, luis_ = 0, eva_ = 0;
};

// What each cashier collected, by hand.
constexpr double kAna = 3500 + 0 + 2000;
constexpr double kLuis = 2000 + 3000;
constexpr double kEvaDiario = 0 + 5000;
constexpr double kEva = kEvaDiario + (119000 - 19000);
constexpr double kDiaEntero = kAna + kLuis + kEva; // 115,500

QString monto(double v) {
    return QLatin1Char('$') + QLocale(QLocale::English).toString(v, 'f', 2);
}

TEST_F(DiaRealistaTest, CierreArqueoYReimpresionDicenLoCobrado) {
    facturarDia();
    const auto bloque = [](const QString& t, const QString& cajero) {
        // From the cashier's line down to the end of its "Neto" line.
        const auto desde = t.indexOf(QStringLiteral("Cajero  No: ") + cajero);
        const auto neto = t.indexOf(QStringLiteral("Neto           :"), desde);
        return desde < 0 || neto < 0
                   ? QString()
                   : t.mid(desde, t.indexOf(QStringLiteral("\r\n"), neto) - desde);
    };
    const auto neto = [](double v) { return linea(QStringLiteral("Neto           :"), monto(v)); };

    ReimpresionCierre reimpresion(global(), *impresion_, nullptr, QString());
    ASSERT_EQ(reimpresion.imprimir(QStringLiteral("15/03/2024")),
              ReimpresionCierre::Resultado::Impreso);
    const QString reimpreso = impresion_->TextoImpresion;

    CierreCaja cierre(global(), *impresion_, nullptr, QString());
    cierre.buscarDiaPendiente();
    cierre.conDetalle = true;
    avisos_.respuestas.enqueue(true);
    ASSERT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::Cerrado);
    const QString cerrado = impresion_->TextoImpresion;

    for (const QString& t : {cerrado, reimpreso}) {
        SCOPED_TRACE(t.toStdString());
        const struct {
            QString cajero;
            double total, neto;
        } cajeros[] = {{QStringLiteral("01 ANA"), kAna, kAna},
                       {QStringLiteral("02 LUIS"), kLuis, kLuis},
                       {QStringLiteral("03 EVA"), kEvaDiario, kEva}};
        for (const auto& c : cajeros) {
            const QString b = bloque(t, c.cajero);
            EXPECT_TRUE(b.contains(linea(QStringLiteral("    Total      :"), monto(c.total))))
                << c.cajero.toStdString();
            EXPECT_TRUE(b.contains(neto(c.neto))) << c.cajero.toStdString();
        }
        EXPECT_TRUE(t.contains(linea(QStringLiteral("TOTAL FACTURADO:"), monto(kDiaEntero))));
        EXPECT_TRUE(t.contains(linea(QStringLiteral("TOTAL NETO CAJA:"), monto(kDiaEntero))));
        EXPECT_TRUE(t.contains(QStringLiteral("FORMA DE PAGO: EFECTIVO   $115,500.00")));
        EXPECT_TRUE(
            t.contains(linea(QStringLiteral("TOTAL DESCUENTO:"), monto(500 + 34 + 1069 + 19000))));
        // The billing prefix's invoices only: the stay of no value is "1" of series "00".
        EXPECT_TRUE(t.contains(QStringLiteral("FACTURADO DESDE \r\n 00001 AL 00007\r\n")));
    }
    // The closing's list: daily invoices as charged, the instalment after its discount, each
    // with its series (the stay of no value is "1" of series "00").
    EXPECT_TRUE(cerrado.contains(QStringLiteral(
        "Nº FACTURA  VALOR\r\n 00-1 : 0 : FD\r\n FE-00001 : 3500 : FD\r\n FE-00002 : 2000 : FD"
        "\r\n FE-00003 : 0 : FD\r\n FE-00004 : 3000 : FD\r\n FE-00005 : 5000 : FD\r\n "
        "FE-00006 : 2000 : FD\r\n FE-00007 : 100000 : FM\r\n")))
        << cerrado.toStdString();

    // The cash count of each drawer.
    const struct {
        QString codigo;
        double diario, mensual;
    } arqueos[] = {{QStringLiteral("01"), kAna, 0},
                   {QStringLiteral("02"), kLuis, 0},
                   {QStringLiteral("03"), kEvaDiario, 100000}};
    global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
    for (const auto& a : arqueos) {
        SCOPED_TRACE(a.codigo.toStdString());
        ArqueoCaja arqueo(global(), *impresion_, nullptr, QString());
        EXPECT_EQ(arqueo.imprimir(a.codigo), ArqueoCaja::Resultado::Impreso);
        EXPECT_DOUBLE_EQ(arqueo.factdiaria, a.diario);
        EXPECT_DOUBLE_EQ(arqueo.mensual, a.mensual);
        EXPECT_DOUBLE_EQ(arqueo.totneto, a.diario + a.mensual);
        EXPECT_TRUE(impresion_->TextoImpresion.contains(
            linea(QStringLiteral("Total Neto      :"), monto(a.diario + a.mensual))));
    }
}

} // namespace
