#include "CajaDePrueba.h"
#include "TextoPdf.h"
#include "cash/FacturasMensuales.h"
#include "cash/ResumenVentas.h"
#include "cash/VentasPorTipo.h"
#include "report/SalidaInforme.h"

#include <tuple>

using namespace est;

namespace {

const QDate kCerrado(2024, 3, 15);
const QDate kAbierto(2024, 3, 16);

// An invoice row written as the exit (daily) or the monthly payment (TIPO 'S') stores it.
struct Factura {
    QString prefijo = QStringLiteral("FE");
    QString cons;
    qlonglong vehid = 0;
    qlonglong cajero = 0;
    QVariant tipo = {};
    double total = 0, descu = 0;
    double subtotalart = 0, ivaart = 0;
    int horas = 0;
    double adicional = 0;
    double subtotal = 0, iva = 0;
    // The additional service's split as billing stores it beside its price.
    double subtotaladi = 0, ivaadi = 0;
};

// One hand-computed day with GPorciva 19 and rates that include VAT:
//   CARRO 2,380 an hour = base 2,000 + VAT 380; MOTO 1,190 an hour = 1,000 + 190;
//   additional service 1,190 = 1,000 + 190.
// Closed 15/03/2024:
//   FE00001 CARRO, ANA, 2 hours: 4,760, no discount.
//   FE00002 CARRO, ANA, 1 hour + additional service (3,570) with a discount of 500: TOTAL
//           3,070 (daily invoices store TOTAL after the discount).
//   FE00003 MOTO, LUIS, 1 hour: 1,190.
//   001     CARRO, LUIS, zero-value stay in the "00" series.
//   FE00004 monthly payment of ANA: 50,000 + VAT 9,500 = 59,500 before a discount of 1,000.
// Open 16/03/2024:
//   FE00005 MOTO, LUIS, 1 hour: 1,190.
// The VENTAS rows add each invoice as the exit does: VALORAC the total before discount,
// VALORSUBAC/VALORIVAAC every line's base and VAT (the additional service's included),
// VALORADICIOAC the service's price.
class ReportesVentasTest : public pruebas::CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        auto& c = conexion();
        global().ajustes().GrabarVarios(Ajuste::PrefijoFactura, QStringLiteral("FE"));
        global().ajustes().GrabarVarios(Ajuste::ValorServicioAdicional, QStringLiteral("1190"));
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                                  "VALUES ('02', 'MOTO', 1190, 'Horas')"));
        moto_ = c.primera(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) "
                                         "SELECT 'XYZ98A', TIPVEHID, (SELECT MIN(MARCAID) FROM "
                                         "MARCA) FROM TIPOVEHI WHERE CODTIPO = '02' "
                                         "RETURNING VEHID"))
                    ->entero(QStringLiteral("VEHID"));
        luis_ = cajero(QStringLiteral("02"), QStringLiteral("LUIS"), 5);
        ana_ = cajero(QStringLiteral("01"), QStringLiteral("ANA"), 7);
        const qlonglong cerrado =
            diaConTotales(kCerrado, QStringLiteral("S"), 4760 + 3570 + 1190 + 0 + 59500, 500 + 1000,
                          4000 + 2000 + 1000 + 1000 + 50000, 760 + 380 + 190 + 190 + 9500, 1190);
        const qlonglong abierto =
            diaConTotales(kAbierto, QStringLiteral("N"), 1190, 0, 1000, 190, 0);
        factura(cerrado, {.cons = QStringLiteral("00001"),
                          .vehid = vehid_,
                          .cajero = ana_,
                          .total = 4760,
                          .subtotalart = 2000,
                          .ivaart = 380,
                          .horas = 2,
                          .subtotal = 4000,
                          .iva = 760});
        factura(cerrado, {.cons = QStringLiteral("00002"),
                          .vehid = vehid_,
                          .cajero = ana_,
                          .total = 3070,
                          .descu = 500,
                          .subtotalart = 2000,
                          .ivaart = 380,
                          .horas = 1,
                          .adicional = 1190,
                          .subtotal = 2000,
                          .iva = 380,
                          .subtotaladi = 1000,
                          .ivaadi = 190});
        factura(cerrado, {.cons = QStringLiteral("00003"),
                          .vehid = moto_,
                          .cajero = luis_,
                          .total = 1190,
                          .subtotalart = 1000,
                          .ivaart = 190,
                          .horas = 1,
                          .subtotal = 1000,
                          .iva = 190});
        factura(cerrado, {.prefijo = QStringLiteral("00"),
                          .cons = QStringLiteral("1"),
                          .vehid = vehid_,
                          .cajero = luis_});
        factura(cerrado, {.cons = QStringLiteral("00004"),
                          .vehid = vehid_,
                          .cajero = ana_,
                          .tipo = QStringLiteral("S"),
                          .total = 59500,
                          .descu = 1000,
                          .subtotal = 50000,
                          .iva = 9500});
        factura(abierto, {.cons = QStringLiteral("00005"),
                          .vehid = moto_,
                          .cajero = luis_,
                          .total = 1190,
                          .subtotalart = 1000,
                          .ivaart = 190,
                          .horas = 1,
                          .subtotal = 1000,
                          .iva = 190});
    }

    qlonglong diaConTotales(const QDate& fecha, const QString& cerrado, double valorac,
                            double desac, double subtotal, double iva, double adicional) {
        return conexion()
            .primera(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO, VALORAC, DESAC, "
                                    "VALORSUBAC, VALORIVAAC, VALORADICIOAC) VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?) RETURNING VENTASID"),
                     {fecha, cerrado, valorac, desac, subtotal, iva, adicional})
            ->entero(QStringLiteral("VENTASID"));
    }

    void factura(qlonglong ventasid, const Factura& f) {
        // A monthly-payment invoice has no collecting cashier at an exit.
        const QVariant cajerosid = f.tipo.isValid() ? QVariant() : QVariant(f.cajero);
        conexion().ejecutar(
            QStringLiteral("INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CAJEROSID, CONS, "
                           "CODPREFIJO, TIPO, TOTAL, DESCU, SUBTOTALART, IVAART, HORAS, "
                           "SUBTOTALREC, IVAREC, TOTADICIONAL, SUBTOTAL, IVA, SUBTOTALADI, IVAADI, "
                           "HORAINI, HORAFIN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, "
                           "?, ?, ?, ?, '08:00', '10:00')"),
            {f.vehid, ventasid, f.cajero, cajerosid, f.cons, f.prefijo, f.tipo, f.total, f.descu,
             f.subtotalart, f.ivaart, f.horas, f.adicional, f.subtotal, f.iva, f.subtotaladi,
             f.ivaadi});
    }

    // Line by line, so that a failure names the line that differs.
    static void compararLineas(const QString& real, const QString& esperado) {
        const QStringList r = real.split(QStringLiteral("\r\n "));
        const QStringList e = esperado.split(QStringLiteral("\r\n "));
        for (qsizetype i = 0; i < std::max(r.size(), e.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.value(i), e.value(i));
        }
    }

    // The block of one vehicle type at 19 %: the additional service line, then the type's.
    static QStringList tipo(const QString& cabecera, const QString& baseAdicional,
                            const QString& ivaAdicional, const QString& base, const QString& iva) {
        return {cabecera, QStringLiteral("IMP.         VR. BASE        VR. IVA    "),
                QStringLiteral("19 ") + baseAdicional.rightJustified(17) +
                    ivaAdicional.rightJustified(17),
                QStringLiteral("19 ") + base.rightJustified(17) + iva.rightJustified(17),
                QString()};
    }

    qlonglong moto_ = 0, luis_ = 0, ana_ = 0;
    const QString programa_ = QStringLiteral(ESTACIONADERO_BIN);
};

TEST_F(ReportesVentasTest, VentasPorTipoSinControlFiscalCuentaLasMensualesEnSuTipo) {
    VentasPorTipo reporte(global(), *impresion_, nullptr, programa_);
    ASSERT_EQ(reporte.imprimir(QStringLiteral("15/03/2024"), QStringLiteral("16/03/2024")),
              ResultadoReporte::Impreso);
    QStringList l{QString(),
                  QStringLiteral("     RESUMEN DE VENTA  "),
                  QString(),
                  QStringLiteral("FECHA INICIO : 15/03/2024"),
                  QStringLiteral("FECHA FINAL  : 16/03/2024"),
                  QString()};
    // CARRO: FE00001 4,000 + 760, FE00002 2,000 + 380 with the service and 500 off, the
    // monthly FE00004 50,000 + 9,500 with 1,000 off; the zero-value stay adds nothing.
    l << tipo(QStringLiteral("TIPO VEHICULO: 01 CARRO"), QStringLiteral("$1,000.00"),
              QStringLiteral("$190.00"), QStringLiteral("$56,000.00"),
              QStringLiteral("$10,640.00"));
    // MOTO: FE00003 and the open day's FE00005, 1,000 + 190 each.
    l << tipo(QStringLiteral("TIPO VEHICULO: 02 MOTO"), QStringLiteral("$.00"),
              QStringLiteral("$.00"), QStringLiteral("$2,000.00"), QStringLiteral("$380.00"))
      << QString() << QString();
    // 58,000 + 1,000 + 11,020 + 190 - 1,500 = 68,710: what the customers paid over both days
    // (4,760 + 3,070 + 1,190 + 0 + 58,500 + 1,190).
    l << linea(QStringLiteral("TOTAL VR. BASE:"), QStringLiteral("$58,000.00"))
      << linea(QStringLiteral("TOTAL VR. AD  :"), QStringLiteral("$1,000.00"))
      << linea(QStringLiteral("TOTAL IVA 19:"), QStringLiteral("$11,020.00"))
      << linea(QStringLiteral("TOTAL IVA 19 AD:"), QStringLiteral("$190.00"))
      << linea(QStringLiteral("TOTAL DESCUENTOS:"), QStringLiteral("$-1,500.00")) << QString()
      << QString(17, QLatin1Char(' ')) + QString(20, QLatin1Char('='))
      << linea(QStringLiteral("TOTAL FACTURADO :"), QStringLiteral("$68,710.00")) << QString();
    for (int i = 0; i < 7; ++i) {
        l << QString();
    }
    compararLineas(impresion_->TextoImpresion, texto(l) + cola());
    EXPECT_EQ(impreso(), texto(l) + cola());
}

TEST_F(ReportesVentasTest, ControlFiscalSeparaLasMensualesYCuadraConLaCaja) {
    VentasPorTipo reporte(global(), *impresion_, nullptr, programa_);
    reporte.controlFiscal = true;
    reporte.detallar = true;
    ASSERT_EQ(reporte.imprimir(QStringLiteral("15/03/2024"), QStringLiteral("16/03/2024")),
              ResultadoReporte::Impreso);
    QStringList l{QString(),
                  QStringLiteral("     CONTROL FISCAL     "),
                  QString(),
                  QStringLiteral("FECHA INICIO : 15/03/2024"),
                  QStringLiteral("FECHA FINAL  : 16/03/2024"),
                  QString()};
    // Daily invoices only: CARRO 4,000 + 2,000 and 760 + 380; MOTO 1,000 + 1,000, 190 + 190.
    l << tipo(QStringLiteral("TIPO VEHICULO: 01 CARRO"), QStringLiteral("$1,000.00"),
              QStringLiteral("$190.00"), QStringLiteral("$6,000.00"), QStringLiteral("$1,140.00"))
      << tipo(QStringLiteral("TIPO VEHICULO: 02 MOTO"), QStringLiteral("$.00"),
              QStringLiteral("$.00"), QStringLiteral("$2,000.00"), QStringLiteral("$380.00"))
      << QString() << QString();
    // 8,000 + 1,000 + 1,520 + 190 - 500 = 10,210 = 4,760 + 3,070 + 1,190 + 0 + 1,190.
    l << linea(QStringLiteral("TOTAL VR. BASE:"), QStringLiteral("$8,000.00"))
      << linea(QStringLiteral("TOTAL VR. AD  :"), QStringLiteral("$1,000.00"))
      << linea(QStringLiteral("TOTAL IVA 19:"), QStringLiteral("$1,520.00"))
      << linea(QStringLiteral("TOTAL IVA 19 AD:"), QStringLiteral("$190.00"))
      << linea(QStringLiteral("TOTAL DESCUENTOS:"), QStringLiteral("$-500.00")) << QString()
      << QString(17, QLatin1Char(' ')) + QString(20, QLatin1Char('='))
      << linea(QStringLiteral("TOTAL FACTURADO :"), QStringLiteral("$10,210.00")) << QString();
    // The monthly payment: 59,500 before its 1,000 discount, counted once.
    l << QString() << QStringLiteral("FACTURACION MENSUAL")
      << linea(QStringLiteral("    Subtotal   :"), QStringLiteral("$50,000.00"))
      << linea(QStringLiteral("    IVA 19     :"), QStringLiteral("$9,500.00"))
      << linea(QStringLiteral("    Total      :"), QStringLiteral("$59,500.00"))
      << linea(QStringLiteral("    Descuentos :"), QStringLiteral("$1,000.00"))
      << QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('-'))
      << linea(QStringLiteral("Neto           :"), QStringLiteral("$58,500.00"))
      << linea(QStringLiteral("TOTAL NETO CAJA:"), QStringLiteral("$68,710.00")) << QString();
    // Cashiers in id order: LUIS (5) collected 1,190 + 0 + 1,190; ANA (7) 4,760 + 3,070 of
    // daily invoices and the monthly 58,500.
    const auto cajero = [&](const QString& cabecera, const QStringList& diario,
                            const QStringList& mensual, const QString& neto) {
        l << cabecera << QString() << QStringLiteral("FACTURACION DIARIA")
          << linea(QStringLiteral("    Subtotal   :"), diario[0])
          << linea(QStringLiteral("    IVA 19     :"), diario[1])
          << linea(QStringLiteral("    ADICIONALES:"), diario[2])
          << linea(QStringLiteral("    IVA 19 S.AD:"), diario[3])
          << linea(QStringLiteral("    Descuentos :"), diario[4])
          << linea(QStringLiteral("    Total      :"), diario[5]) << QString()
          << QStringLiteral("FACTURACION MENSUAL")
          << linea(QStringLiteral("    Subtotal   :"), mensual[0])
          << linea(QStringLiteral("    IVA 19     :"), mensual[1])
          << linea(QStringLiteral("    Descuentos :"), mensual[2])
          << linea(QStringLiteral("    Total      :"), mensual[3])
          << QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('-'))
          << linea(QStringLiteral("Neto           :"), neto) << QString();
    };
    const QStringList ceros{QStringLiteral("$.00"), QStringLiteral("$.00"), QStringLiteral("$.00"),
                            QStringLiteral("$.00")};
    cajero(QStringLiteral("Cajero  No: 02 LUIS"),
           {QStringLiteral("$2,000.00"), QStringLiteral("$380.00"), QStringLiteral("$.00"),
            QStringLiteral("$.00"), QStringLiteral("$.00"), QStringLiteral("$2,380.00")},
           ceros, QStringLiteral("$2,380.00"));
    cajero(QStringLiteral("Cajero  No: 01 ANA"),
           {QStringLiteral("$6,000.00"), QStringLiteral("$1,140.00"), QStringLiteral("$1,000.00"),
            QStringLiteral("$190.00"), QStringLiteral("$500.00"), QStringLiteral("$7,830.00")},
           {QStringLiteral("$50,000.00"), QStringLiteral("$9,500.00"), QStringLiteral("$1,000.00"),
            QStringLiteral("$59,500.00")},
           QStringLiteral("$66,330.00"));
    // Both VENTAS rows: 70,210 charged before 1,500 of discounts; the service apart.
    l << QString() << linea(QStringLiteral("SUBTOTAL       :"), QStringLiteral("$58,000.00"))
      << linea(QStringLiteral("TOTAL IVA 19   :"), QStringLiteral("$11,020.00"))
      << linea(QStringLiteral("ADICIONALES    :"), QStringLiteral("$1,000.00"))
      << linea(QStringLiteral("TOTAL IVA 19 AD:"), QStringLiteral("$190.00"))
      << linea(QStringLiteral("TOTAL FACTURADO:"), QStringLiteral("$68,710.00"))
      << linea(QStringLiteral("TOTAL DESCUENTO:"), QStringLiteral("$1,500.00"))
      << QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('='))
      << linea(QStringLiteral("TOTAL NETO CAJA:"), QStringLiteral("$68,710.00")) << QString()
      << QStringLiteral("FORMA DE PAGO: EFECTIVO    $68,710.00") << QString()
      << QStringLiteral("FACTURADO DESDE ") << QStringLiteral("FE00001 AL FE00005") << QString();
    // Every invoice with what it charged: the monthly one net of its discount.
    l << QStringLiteral("Nº FACTURA  VALOR")
      << QStringLiteral("001 : ") + QStringLiteral("$.00").rightJustified(20) +
             QStringLiteral(" FD")
      << QStringLiteral("FE00001 : ") + QStringLiteral("$4,760.00").rightJustified(20) +
             QStringLiteral(" FD")
      << QStringLiteral("FE00002 : ") + QStringLiteral("$3,070.00").rightJustified(20) +
             QStringLiteral(" FD")
      << QStringLiteral("FE00003 : ") + QStringLiteral("$1,190.00").rightJustified(20) +
             QStringLiteral(" FD")
      << QStringLiteral("FE00004 : ") + QStringLiteral("$58,500.00").rightJustified(20) +
             QStringLiteral(" FM")
      << QStringLiteral("FE00005 : ") + QStringLiteral("$1,190.00").rightJustified(20) +
             QStringLiteral(" FD");
    for (int i = 0; i < 7; ++i) {
        l << QString();
    }
    compararLineas(impresion_->TextoImpresion, texto(l) + cola());

    // The same receipt through its template, read back from the PDF.
    const QString pdf = ruta(QStringLiteral("fiscal.pdf"));
    ASSERT_TRUE(reporte.ruta().exportarPdf(pdf));
    const QString leido = pruebas::textoPdf(pdf);
    for (const char* esperado : {"CONTROL FISCAL", "TOTAL NETO CAJA:", "$68,710.00",
                                 "FE00001 AL FE00005", "FE00004 :", "$58,500.00 FM"}) {
        EXPECT_TRUE(leido.contains(QString::fromUtf8(esperado))) << esperado;
    }
}

TEST_F(ReportesVentasTest, ResumenDeVentasSoloDiasCerrados) {
    ResumenVentas reporte(global(), *impresion_, nullptr, programa_);
    ASSERT_EQ(reporte.imprimir(QStringLiteral("15/03/2024"), QStringLiteral("16/03/2024")),
              ResultadoReporte::Impreso);
    // The open 16/03 adds nothing: 4,000 + 2,000 + 1,000 + 1,000 (the service's base) + 50,000
    // and 760 + 380 + 190 + 190 + 9,500 of the closed day, which add up to its 69,020 charged;
    // net 69,020 - 1,500.
    QStringList l{QString(),
                  QStringLiteral("     RESUMEN DE VENTA  "),
                  QString(),
                  QString(),
                  QStringLiteral("FECHA INICIO : 15/03/2024"),
                  QStringLiteral("FECHA FINAL  : 16/03/2024"),
                  QString(),
                  QString(),
                  QString(),
                  QString(),
                  linea(QStringLiteral("SUBTOTAL        :"), QStringLiteral("$58,000.00")),
                  linea(QStringLiteral("TOTAL IVA 19    :"), QStringLiteral("$11,020.00")),
                  QString(),
                  linea(QStringLiteral("TOTAL FACTURADO :"), QStringLiteral("$69,020.00")),
                  linea(QStringLiteral("TOTAL DESCUENTOS:"), QStringLiteral("$1,500.00")),
                  QString(18, QLatin1Char(' ')) + QString(19, QLatin1Char('=')),
                  linea(QStringLiteral("TOTAL NETO      :"), QStringLiteral("$67,520.00")),
                  QString()};
    l << pie();
    compararLineas(impresion_->TextoImpresion, texto(l) + cola());
    ASSERT_EQ(reporte.netoPorDia.size(), 2u);
    EXPECT_EQ(reporte.netoPorDia[0].valor, 69020 - 1500);
    EXPECT_EQ(reporte.netoPorDia[1].valor, 0); // open

    const QString pdf = ruta(QStringLiteral("resumen.pdf"));
    ASSERT_TRUE(reporte.ruta().exportarPdf(pdf));
    const QString leido = pruebas::textoPdf(pdf);
    EXPECT_TRUE(leido.contains(QStringLiteral("TOTAL NETO"))) << leido.toStdString();
    EXPECT_TRUE(leido.contains(QStringLiteral("$67,520.00")));
    // The chart of the days is a picture below the text.
    EXPECT_EQ(pruebas::imagenesPdf(pdf), 1);
}

// Numbers of one prefix widen when they outgrow their width, so "99999" is below "100000"
// though it sorts after it as text; zero-value invoices and other prefixes are not the range.
TEST_F(ReportesVentasTest, RangoYDetalleCruzanElCambioDeAncho) {
    const qlonglong dia = diaConTotales(QDate(2024, 3, 14), QStringLiteral("S"), 0, 0, 0, 0, 0);
    for (const auto& [prefijo, cons, total] :
         {std::tuple{"FE", "100000", 1190.0}, std::tuple{"FE", "99999", 2380.0},
          std::tuple{"FE", "100001", 0.0}, std::tuple{"XX", "7", 1190.0},
          std::tuple{"FE", "99998", 1190.0}}) {
        factura(dia, {.prefijo = QString::fromLatin1(prefijo),
                      .cons = QString::fromLatin1(cons),
                      .vehid = moto_,
                      .cajero = luis_,
                      .total = total});
    }
    VentasPorTipo reporte(global(), *impresion_, nullptr, programa_);
    reporte.controlFiscal = true;
    reporte.detallar = true;
    ASSERT_TRUE(reporte.componer(QStringLiteral("14/03/2024"), QStringLiteral("14/03/2024")));
    const QStringList l = impresion_->TextoImpresion.split(QStringLiteral("\r\n "));
    const auto desde = l.indexOf(QStringLiteral("FACTURADO DESDE "));
    ASSERT_GE(desde, 0);
    EXPECT_EQ(l.value(desde + 1), QStringLiteral("FE99998 AL FE100000"));
    const auto detalle = l.indexOf(QStringLiteral("Nº FACTURA  VALOR"));
    ASSERT_GE(detalle, 0);
    const QStringList numeros{QStringLiteral("FE99998"), QStringLiteral("FE99999"),
                              QStringLiteral("FE100000"), QStringLiteral("FE100001"),
                              QStringLiteral("XX7")};
    for (qsizetype i = 0; i < numeros.size(); ++i) {
        SCOPED_TRACE(numeros[i].toStdString());
        EXPECT_TRUE(l.value(detalle + 1 + i).startsWith(numeros[i] + QStringLiteral(" : ")))
            << l.value(detalle + 1 + i).toStdString();
    }
}

// Vehicle ids as a migrated database leaves them, far apart: each invoice still counts in
// its own vehicle's type, whether the id is near the others or beyond them.
TEST_F(ReportesVentasTest, TiposPorVehiculoConIdentificadoresDispersos) {
    const qlonglong dia = diaConTotales(QDate(2024, 3, 14), QStringLiteral("S"), 0, 0, 0, 0, 0);
    const auto vehiculo = [&](qlonglong id, const QString& placa, const QString& codigoTipo) {
        conexion().ejecutar(
            QStringLiteral("INSERT INTO VEHICULO (VEHID, PLACA, TIPVEHID, MARCAID) "
                           "SELECT ?, ?, TIPVEHID, (SELECT MIN(MARCAID) FROM MARCA) "
                           "FROM TIPOVEHI WHERE CODTIPO = ?"),
            {id, placa, codigoTipo});
        return id;
    };
    // A CARRO far beyond every other id, a MOTO just below it and another near the first ones.
    const qlonglong carroLejano = vehiculo(2000000000, QStringLiteral("LEJ001"), "01");
    const qlonglong motoLejana = vehiculo(1999999999, QStringLiteral("LEJ002"), "02");
    const qlonglong motoCercana = vehiculo(moto_ + 50, QStringLiteral("CER003"), "02");
    for (const auto& [id, cons, base] :
         {std::tuple{carroLejano, "00010", 3000.0}, std::tuple{motoLejana, "00011", 700.0},
          std::tuple{motoCercana, "00012", 200.0}, std::tuple{vehid_, "00013", 40.0}}) {
        factura(dia, {.cons = QString::fromLatin1(cons),
                      .vehid = id,
                      .cajero = luis_,
                      .total = base,
                      .subtotalart = base,
                      .horas = 1});
    }
    VentasPorTipo reporte(global(), *impresion_, nullptr, programa_);
    ASSERT_TRUE(reporte.componer(QStringLiteral("14/03/2024"), QStringLiteral("14/03/2024")));
    const QStringList l = impresion_->TextoImpresion.split(QStringLiteral("\r\n "));
    // CARRO 3,000 + 40; MOTO 700 + 200; no VAT at these made-up rates.
    for (const auto& [cabecera, base] : {std::pair{"TIPO VEHICULO: 01 CARRO", "$3,040.00"},
                                         std::pair{"TIPO VEHICULO: 02 MOTO", "$900.00"}}) {
        SCOPED_TRACE(cabecera);
        const auto i = l.indexOf(QString::fromLatin1(cabecera));
        ASSERT_GE(i, 0);
        EXPECT_EQ(l.value(i + 3), QStringLiteral("19 ") +
                                      QString::fromLatin1(base).rightJustified(17) +
                                      QStringLiteral("$.00").rightJustified(17));
    }
}

TEST_F(ReportesVentasTest, FechasNoValidasNoImprimen) {
    struct Caso {
        const char* desde;
        const char* hasta;
        int campo;
    };
    for (const Caso& c : {Caso{"  /  /    ", "  /  /    ", 0}, Caso{"15/03/2024", "31/02/2024", 1},
                          Caso{"", "16/03/2024", 0}}) {
        SCOPED_TRACE(c.desde + std::string(" - ") + c.hasta);
        avisos_.mensajes.clear();
        int campo = -1;
        ResumenVentas reporte(global(), *impresion_, nullptr, programa_);
        EXPECT_EQ(reporte.imprimir(QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta), &campo),
                  ResultadoReporte::DatosInvalidos);
        EXPECT_EQ(campo, c.campo);
        EXPECT_EQ(avisos_.textos(), QStringList{QStringLiteral("Fecha NO válida")});
    }
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_F(ReportesVentasTest, RutaPorTipoDeReporte) {
    class Salida : public report::SalidaInforme {
    public:
        void vistaPrevia(const report::Documento&) override { ++vistas; }
        bool imprimir(const report::Documento&, bool conDialogo) override {
            dialogo = conDialogo;
            return ++impresos > 0;
        }
        int vistas = 0, impresos = 0;
        bool dialogo = true;
    } salida;
    global().sesion().TipoReporte = 0;
    const QString dia = QStringLiteral("15/03/2024");
    VentasPorTipo sinPlantilla(global(), *impresion_, &salida, ruta(QStringLiteral("vacia")));
    EXPECT_EQ(sinPlantilla.imprimir(dia, dia), ResultadoReporte::SinPlantilla);
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("No se encuentra el Archivo RepFE_RepControlFiscal.fr3"));
    EXPECT_EQ(salida.vistas + salida.impresos, 0);

    // GIMPDIRECTA other than "S": the preview; "S": the default printer without a dialog.
    VentasPorTipo ventas(global(), *impresion_, &salida, programa_);
    EXPECT_EQ(ventas.imprimir(dia, dia), ResultadoReporte::Impreso);
    EXPECT_EQ(salida.vistas, 1);
    global().ajustes().GrabarVarios(Ajuste::ImpresionDirecta, QStringLiteral("S"));
    EXPECT_EQ(ventas.imprimir(dia, dia), ResultadoReporte::Impreso);
    EXPECT_EQ(salida.impresos, 1);
    EXPECT_FALSE(salida.dialogo);

    // The monthly bills print straight as raw bytes on GPuertoImp, with its message on failure.
    global().ajustes().GrabarVarios(Ajuste::PuertoImpresora, QStringLiteral("NO-EXISTE-PRUEBA"));
    FacturasMensualesPendientes facturas(global(), *impresion_, &salida, programa_);
    EXPECT_EQ(facturas.imprimir(QString(), QStringLiteral("ZZ")), ResultadoReporte::ErrorImpresion);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Error de Impresión. Verifique la conexión y el "
                                               "nombre de la Impresora: NO-EXISTE-PRUEBA"));
    EXPECT_EQ(salida.impresos, 1);
}

} // namespace
