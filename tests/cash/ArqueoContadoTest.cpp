// The cash a cashier counted against what the drawer should hold: the receipt, the stored and
// audited record, and the closing's differences. Figures are computed by hand.
#include "CajaDePrueba.h"
#include "cash/ArqueoCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ReimpresionCierre.h"

using namespace est;
using pruebas::CuotaCaja;
using pruebas::FacturaCaja;

namespace {

const QDate kDia(2024, 3, 15);

// Luis collected a car Ana let in (3,800 after a discount of 200) and an instalment of 60,000
// less 1,000 (59,000): 62,800 in his drawer besides the float. Ana collected one hour of
// 1,800 herself. Sofia billed nothing.
class ArqueoContadoTest : public pruebas::CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        ana_ = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
        luis_ = cajero(QStringLiteral("02"), QStringLiteral("LUIS"));
        cajero(QStringLiteral("03"), QStringLiteral("SOFIA"));
        ventas_ = dia(kDia);
        factura(ventas_, {.cons = QStringLiteral("00001"),
                          .cajeroid = ana_,
                          .cajerosid = luis_,
                          .total = 3800,
                          .descu = 200,
                          .subtotalart = 1680.67,
                          .ivaart = 319.33,
                          .horas = 2});
        factura(ventas_, {.cons = QStringLiteral("00002"),
                          .cajeroid = ana_,
                          .cajerosid = ana_,
                          .total = 1800,
                          .subtotalart = 1512.61,
                          .ivaart = 287.39});
        cuota({.cajeroid = luis_,
               .pago = kDia,
               .numfact = QStringLiteral("00003"),
               .valor = 59000,
               .total = 60000,
               .descu = 1000});
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
    }

    // The count of `codigo` with `base` pesos of float and the pieces as typed.
    std::unique_ptr<ArqueoCaja> contar(const QString& codigo, const QString& base,
                                       const QString& piezas) {
        auto arqueo = std::make_unique<ArqueoCaja>(global(), *impresion_, nullptr, QString());
        const auto b = leerBaseCaja(base);
        const auto c = leerConteo(piezas);
        EXPECT_TRUE(b.base && c.conteo) << (b.error + c.error).toStdString();
        arqueo->contar(b.base.value_or(Dinero()), c.conteo.value_or(ConteoEfectivo{}));
        EXPECT_EQ(arqueo->imprimir(codigo), ArqueoCaja::Resultado::Impreso);
        return arqueo;
    }

    std::optional<db::Fila> guardado(qlonglong cajeroid) {
        return conexion().primera(
            QStringLiteral("SELECT * FROM ARQUEOCONTADO WHERE CAJEROID = ? AND DIAOPER = ?"),
            {cajeroid, kDia});
    }

    QString facturas() {
        QString t;
        for (const db::Fila& f :
             conexion().consultar(QStringLiteral("SELECT * FROM HISTOMOV ORDER BY HMOVID"))) {
            for (int i = 0; i < f.columnas(); ++i) {
                t += f.valor(i).toString() + QLatin1Char('|');
            }
        }
        return t;
    }

    qlonglong ana_ = 0, luis_ = 0, ventas_ = 0;
};

TEST_F(ArqueoContadoTest, ElReciboMuestraElCuadreYSeGuardaAuditado) {
    const QString antes = facturas();
    // Expected 100,000 + 3,800 + 59,000 = 162,800; counted 150,000 + 10,000 + 2,000 + 500.
    contar(QStringLiteral("02"), QStringLiteral("100000"),
           QStringLiteral("50000x3,10000x1,2000x1,500x1"));
    const QString esperado =
        texto(QStringList{QString(),
                          QStringLiteral("     ARQUEO DE CAJA DEL 15/03/2024"),
                          QString(),
                          QString(),
                          QStringLiteral("Cajero  No: 02 LUIS"),
                          QString(),
                          linea(QStringLiteral("Fact.Diaria     :"), QStringLiteral("$3,800.00")),
                          linea(QStringLiteral("Fact.Mensual    :"), QStringLiteral("$59,000.00")),
                          linea(QStringLiteral("Total Rebajas   :"), QStringLiteral("$200.00")),
                          QStringLiteral("                   ------------------"),
                          linea(QStringLiteral("Total Neto      :"), QStringLiteral("$62,800.00")),
                          QString(),
                          linea(QStringLiteral("Base de Caja    :"), QStringLiteral("$100,000.00")),
                          linea(QStringLiteral("Esperado        :"), QStringLiteral("$162,800.00")),
                          QString(),
                          linea(QStringLiteral("Bil  50,000 x   3"), QStringLiteral("$150,000.00")),
                          linea(QStringLiteral("Bil  10,000 x   1"), QStringLiteral("$10,000.00")),
                          linea(QStringLiteral("Bil   2,000 x   1"), QStringLiteral("$2,000.00")),
                          linea(QStringLiteral("Mon     500 x   1"), QStringLiteral("$500.00")),
                          QStringLiteral("                   ------------------"),
                          linea(QStringLiteral("Contado         :"), QStringLiteral("$162,500.00")),
                          linea(QStringLiteral("FALTANTE        :"), QStringLiteral("$300.00")),
                          QString()} +
              pie()) +
        cola();
    EXPECT_EQ(impreso(), esperado);

    const auto fila = guardado(luis_);
    ASSERT_TRUE(fila);
    EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("BASE")), 100000);
    EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("ESPERADO")), 162800);
    EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("CONTADO")), 162500);
    EXPECT_EQ(
        fila->fecha(QStringLiteral("MOMENTO")).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
        QStringLiteral("15/03/2024 14:05:09"));
    const std::pair<const char*, int> piezas[] = {{"B100000", 0}, {"B50000", 3}, {"B10000", 1},
                                                  {"B2000", 1},   {"B1000", 0},  {"M1000", 0},
                                                  {"M500", 1},    {"M50", 0}};
    for (const auto& [columna, n] : piezas) {
        EXPECT_EQ(fila->entero(QLatin1String(columna)), n) << columna;
    }
    EXPECT_EQ(conexion()
                  .primera(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI WHERE DOCUMENTO "
                                          "STARTING WITH 'Arqueo de Caja Contado'"))
                  ->texto(0),
              QStringLiteral("Arqueo de Caja Contado del cajero 02 del 15/03/2024: base "
                             "100,000.00, esperado 162,800.00, contado 162,500.00, FALTANTE "
                             "300.00 (50000x3,10000x1,2000x1,500x1)"));
    EXPECT_EQ(facturas(), antes);
}

// Counted again the same day, the count replaces the earlier one: one row per cashier and day.
TEST_F(ArqueoContadoTest, CadaConteoSeJuzgaContraBaseMasLoCobrado) {
    const struct {
        const char* base;
        const char* piezas;
        qint64 esperado, diferencia; // centavos
        const char* resultado;       // the receipt's last line of figures
        const char* monto;
    } casos[] = {
        // 100,000 + 62,800 counted exactly
        {"100000", "100000x1,50000x1,10000x1,2000x1,500x1,200x1,100x1", 16280000, 0,
         "SIN DIFERENCIA  :", "$.00"},
        // no float: 62,800 expected, 50,000 + 10,000 + 2,000 + 800 in coins of 200 and 100
        {"", "50000x1,10000x1,2000x1,200x3,100x2", 6280000, 0, "SIN DIFERENCIA  :", "$.00"},
        // 150,000.50 + 62,800 = 212,800.50; 200,000 + 10,000 + 2,000 + 1,000 bill + 1,000 coin
        {"150.000,50", "100000x2,10000x1,2000x1,1000x1,1000Mx1", 21280050, 119950,
         "SOBRANTE        :", "$1,199.50"},
        // 20,000 + 62,800 = 82,800; 80,000 + 3,000 + 350 = 83,350
        {"20000", "20000x4,1000Mx3,50x7", 8280000, 55000, "SOBRANTE        :", "$550.00"},
        // 50,000 + 62,800 = 112,800; 100,000 counted
        {"50000", "5000x20", 11280000, -1280000, "FALTANTE        :", "$12,800.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.piezas);
        const auto arqueo =
            contar(QStringLiteral("02"), QLatin1String(c.base), QLatin1String(c.piezas));
        ASSERT_TRUE(arqueo->cuadre);
        EXPECT_EQ(arqueo->cuadre->esperado(), Dinero::centavos(c.esperado));
        EXPECT_EQ(arqueo->cuadre->diferencia(), Dinero::centavos(c.diferencia));
        EXPECT_TRUE(impreso().contains(linea(QLatin1String(c.resultado), QLatin1String(c.monto)) +
                                       QStringLiteral("\r\n")))
            << impreso().toStdString();
        const auto fila = guardado(luis_);
        ASSERT_TRUE(fila);
        EXPECT_EQ(Dinero::desdeDouble(fila->numero(QStringLiteral("CONTADO"))),
                  Dinero::centavos(c.esperado + c.diferencia));
    }
    EXPECT_EQ(conexion().primera(QStringLiteral("SELECT COUNT(*) FROM ARQUEOCONTADO"))->entero(0),
              1);
    EXPECT_EQ(conexion()
                  .primera(QStringLiteral("SELECT COUNT(*) FROM LOGAUDI WHERE DOCUMENTO "
                                          "STARTING WITH 'Arqueo de Caja Contado'"))
                  ->entero(0),
              5);
}

// Without a count a cashier who billed nothing is refused as before; with one, the float alone
// is what the drawer should hold.
TEST_F(ArqueoContadoTest, UnCajeroSinFacturasSeCuentaContraSuBase) {
    ArqueoCaja sinConteo(global(), *impresion_, nullptr, QString());
    EXPECT_EQ(sinConteo.imprimir(QStringLiteral("03")), ArqueoCaja::Resultado::SinMovimiento);
    EXPECT_TRUE(impreso().isEmpty());
    const auto arqueo = contar(QStringLiteral("03"), QStringLiteral("50000"),
                               QStringLiteral("20000x2,5000x1,2000x2,500x1"));
    EXPECT_EQ(arqueo->cuadre->esperado(), Dinero::pesos(50000));
    EXPECT_EQ(arqueo->cuadre->diferencia(), Dinero::pesos(-500));
    EXPECT_TRUE(
        impreso().contains(linea(QStringLiteral("Total Neto      :"), QStringLiteral("$.00"))));
}

// The closing judges each count against the day's final invoices (Luis collected 5,000 more
// after counting) and adds the day's difference; its reprint shows the same.
TEST_F(ArqueoContadoTest, ElCierreListaLaDiferenciaDeCadaCajeroYLaDelDia) {
    // Ana: 10,000 + 1,800 expected, 12,000 counted.
    contar(QStringLiteral("01"), QStringLiteral("10000"), QStringLiteral("10000x1,2000x1"));
    contar(QStringLiteral("02"), QStringLiteral("100000"),
           QStringLiteral("50000x3,10000x1,2000x1,500x1"));
    factura(ventas_, {.cons = QStringLiteral("00004"),
                      .cajeroid = luis_,
                      .cajerosid = luis_,
                      .total = 5000,
                      .subtotalart = 4201.68,
                      .ivaart = 798.32});
    const QString seccion =
        QStringList{
            QStringLiteral("EFECTIVO CONTADO"),
            QStringLiteral("Cajero  No: 01 ANA"),
            linea(QStringLiteral("    Base       :"), QStringLiteral("$10,000.00")),
            linea(QStringLiteral("    Esperado   :"), QStringLiteral("$11,800.00")),
            linea(QStringLiteral("    Contado    :"), QStringLiteral("$12,000.00")),
            linea(QStringLiteral("SOBRANTE       :"), QStringLiteral("$200.00")),
            QStringLiteral("Cajero  No: 02 LUIS"),
            linea(QStringLiteral("    Base       :"), QStringLiteral("$100,000.00")),
            // 100,000 + 3,800 + 5,000 + 59,000
            linea(QStringLiteral("    Esperado   :"), QStringLiteral("$167,800.00")),
            linea(QStringLiteral("    Contado    :"), QStringLiteral("$162,500.00")),
            linea(QStringLiteral("FALTANTE       :"), QStringLiteral("$5,300.00")),
            QStringLiteral("                   ------------------"),
            QStringLiteral("DIFERENCIA DEL DIA"),
            // +200 - 5,300
            linea(QStringLiteral("FALTANTE       :"), QStringLiteral("$5,100.00")),
        }
            .join(QStringLiteral("\r\n "));

    CierreCaja cierre(global(), *impresion_, nullptr, QString());
    cierre.buscarDiaPendiente();
    avisos_.respuestas.enqueue(true);
    ASSERT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::Cerrado);
    const QString cerrado = impreso();
    EXPECT_TRUE(cerrado.contains(QStringLiteral("00001 AL 00004\r\n \r\n ") + seccion))
        << cerrado.toStdString();

    ReimpresionCierre reimpresion(global(), *impresion_, nullptr, QString());
    ASSERT_EQ(reimpresion.imprimir(QStringLiteral("15/03/2024")),
              ReimpresionCierre::Resultado::Impreso);
    EXPECT_TRUE(impreso().contains(seccion)) << impreso().toStdString();
}

} // namespace
