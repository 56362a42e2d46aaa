// Reading a cash count as typed and judging a drawer: totals and refusals computed by hand.
#include "cash/ConteoEfectivo.h"
#include "cash/PesosEscritos.h"

#include <gtest/gtest.h>

using namespace est;

namespace {

TEST(ConteoEfectivo, LeeElConteoYSumaCadaDenominacion) {
    const struct {
        const char* texto;
        qint64 pesos; // the total counted, by hand
        QString canonico;
    } casos[] = {
        // 3 x 50,000 + 4 x 20,000 + 12 x 500 = 150,000 + 80,000 + 6,000
        {"50000x3,20000x4,500x12", 236000, QStringLiteral("50000x3,20000x4,500x12")},
        // the 1,000 bill and the 1,000 coin are two denominations: 2,000 + 3,000
        {"1000x2,1000Mx3", 5000, QStringLiteral("1000x2,1000Mx3")},
        {"1000bX2;1000m*3", 5000, QStringLiteral("1000x2,1000Mx3")},
        // thousands dots, blanks, line ends and comments: 100,000 + 2 x 50 + 5 x 200
        {"100.000x1 ; 50X2\n# monedas\n200x5 # del cajon", 101100,
         QStringLiteral("100000x1,200x5,50x2")},
        // zero pieces are admitted and leave no trace
        {"10000x0,100x7", 700, QStringLiteral("100x7")},
        // the largest amount a rule takes: 10,000 bills of 100,000
        {"100000x10000", 1000000000, QStringLiteral("100000x10000")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const LecturaConteo l = leerConteo(QString::fromUtf8(c.texto));
        ASSERT_TRUE(l.conteo.has_value()) << l.error.toStdString();
        EXPECT_EQ(l.conteo->total(), Dinero::pesos(c.pesos));
        EXPECT_EQ(textoConteo(*l.conteo), c.canonico);
        EXPECT_TRUE(l.error.isEmpty());
    }
}

TEST(ConteoEfectivo, RechazaLoQueNoEsUnConteo) {
    const struct {
        const char* texto;
        QString mensaje; // a part of the refusal
    } casos[] = {
        {"", QStringLiteral("está vacío")},
        {"  # solo un comentario", QStringLiteral("está vacío")},
        {"30000x2", QStringLiteral("No hay billete ni moneda de \"30000\" pesos")},
        {"500Bx2", QStringLiteral("No hay billete ni moneda de \"500B\"")},
        {"50000Mx1", QStringLiteral("\"50000M\"")},
        {"50000x3,20000x1,50000x1", QStringLiteral("Billete 50,000 aparece dos veces")},
        {"1000x1,1000Bx1", QStringLiteral("Billete 1,000 aparece dos veces")},
        {"50000x", QStringLiteral("no válido: \"50000x\"")},
        {"x3", QStringLiteral("no válido: \"x3\"")},
        {"50000x-1", QStringLiteral("no válido: \"50000x-1\"")},
        {"50000x1.5", QStringLiteral("no válido")},
        {"cincuenta", QStringLiteral("no válido")},
        {"50x1000001", QStringLiteral("La cantidad de Moneda 50 (1000001) supera 1,000,000")},
        {"50x99999999999999999999", QStringLiteral("supera 1,000,000")},
        {"100000x10001", QStringLiteral("el efectivo contado")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const LecturaConteo l = leerConteo(QString::fromUtf8(c.texto));
        EXPECT_FALSE(l.conteo.has_value());
        EXPECT_TRUE(l.error.contains(c.mensaje)) << l.error.toStdString();
    }
}

// One rule for every amount a cashier types: dots only before groups of three digits, a comma
// before the centavos, and what could be read two ways refused. The float and the denominations
// of a count follow it alike.
TEST(ConteoEfectivo, MontosEscritosComoEnColombia) {
    const struct {
        const char* texto;
        qint64 centavos;     // by hand; -1: refused
        const char* mensaje; // a part of the refusal
    } casos[] = {
        {"100000", 10000000, ""},
        {"100.000", 10000000, ""},
        {" $100.000 ", 10000000, ""},
        {"1.250.000", 125000000, ""},
        {"150.000,50", 15000050, ""},
        {"99,5", 9950, ""}, // one digit of centavos is tens of centavos
        {"0", 0, ""},
        {"1000.000", -1, "el punto separa los miles"},  // first group of four digits
        {"100.00", -1, "el punto separa los miles"},    // a dot before two digits
        {"150000.50", -1, "el punto separa los miles"}, // cents written with a dot
        {"100.0000", -1, "el punto separa los miles"},
        {"1.000.00", -1, "el punto separa los miles"},
        {"100,000", -1, "la coma separa los centavos"}, // thousands or 100 pesos?
        {"1,000,000", -1, "la coma separa los centavos"},
        {"100.000,000", -1, "la coma separa los centavos"},
        {"100,5,0", -1, "no es un valor"},
        {".500", -1, "el punto separa los miles"},
        {"100 000", -1, "no es un valor"},
        {"cien", -1, "no es un valor: cien"},
        {"9999999999999999", -1, "demasiado grande"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const LecturaPesos l = leerPesos(QString::fromUtf8(c.texto), QStringLiteral("el monto"));
        if (c.centavos < 0) {
            EXPECT_FALSE(l.monto.has_value());
            EXPECT_TRUE(l.error.startsWith(QStringLiteral("El monto "))) << l.error.toStdString();
            EXPECT_TRUE(l.error.contains(QString::fromUtf8(c.mensaje))) << l.error.toStdString();
        } else {
            ASSERT_TRUE(l.monto.has_value()) << l.error.toStdString();
            EXPECT_EQ(*l.monto, Dinero::centavos(c.centavos));
        }
    }

    // The float: the same reading, then not negative and within what every rule takes.
    EXPECT_EQ(leerBaseCaja(QString()).base, Dinero());
    EXPECT_EQ(leerBaseCaja(QStringLiteral("100.000")).base, Dinero::pesos(100000));
    EXPECT_EQ(leerBaseCaja(QStringLiteral("150.000,50")).base, Dinero::centavos(15000050));
    for (const char* malo : {"-1", "abc", "100,000", "150000.50", "2000000000"}) {
        SCOPED_TRACE(malo);
        const LecturaBase l = leerBaseCaja(QString::fromLatin1(malo));
        EXPECT_FALSE(l.base.has_value());
        EXPECT_TRUE(l.error.contains(QStringLiteral("base de caja"))) << l.error.toStdString();
    }

    // A denomination: "50.000" is the 50,000 bill; "5.0000" is no amount at all, never 50,000.
    const LecturaConteo bien = leerConteo(QStringLiteral("50.000x2,1.000Mx3"));
    ASSERT_TRUE(bien.conteo.has_value()) << bien.error.toStdString();
    EXPECT_EQ(bien.conteo->total(), Dinero::pesos(2 * 50000 + 3 * 1000));
    for (const char* malo : {"5.0000x3", "50.00x3", "500.0x1"}) {
        SCOPED_TRACE(malo);
        const LecturaConteo l = leerConteo(QString::fromLatin1(malo));
        EXPECT_FALSE(l.conteo.has_value());
        EXPECT_TRUE(l.error.contains(QStringLiteral("el punto separa los miles")))
            << l.error.toStdString();
    }
}

TEST(ConteoEfectivo, CuadreDeLaCaja) {
    const struct {
        qint64 base, cobrado, contado; // centavos
        qint64 diferencia;
        const char* resultado;
    } casos[] = {
        {10000000, 6280000, 16280000, 0, "SIN DIFERENCIA"},
        {10000000, 6280000, 16250000, -30000, "FALTANTE"},
        {15000050, 6280000, 21400000, 119950, "SOBRANTE"},
        {0, 0, 0, 0, "SIN DIFERENCIA"},
    };
    for (const auto& c : casos) {
        const CuadreCaja cuadre{Dinero::centavos(c.base), Dinero::centavos(c.cobrado),
                                Dinero::centavos(c.contado)};
        EXPECT_EQ(cuadre.esperado(), Dinero::centavos(c.base + c.cobrado));
        EXPECT_EQ(cuadre.diferencia(), Dinero::centavos(c.diferencia));
        EXPECT_EQ(resultadoCuadre(cuadre.diferencia()), QLatin1String(c.resultado));
        EXPECT_EQ(magnitud(cuadre.diferencia()), Dinero::centavos(std::abs(c.diferencia)));
    }
}

} // namespace
