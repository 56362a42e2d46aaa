// Reading a cash count as typed and judging a drawer: totals and refusals computed by hand.
#include "cash/ConteoEfectivo.h"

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

TEST(ConteoEfectivo, BaseDeCaja) {
    EXPECT_EQ(leerBaseCaja(QString()).base, Dinero());
    EXPECT_EQ(leerBaseCaja(QStringLiteral(" 100,000 ")).base, Dinero::pesos(100000));
    EXPECT_EQ(leerBaseCaja(QStringLiteral("150000.50")).base, Dinero::centavos(15000050));
    for (const char* malo : {"-1", "abc", "0.001", "2000000000"}) {
        SCOPED_TRACE(malo);
        const LecturaBase l = leerBaseCaja(QString::fromLatin1(malo));
        EXPECT_FALSE(l.base.has_value());
        EXPECT_TRUE(l.error.contains(QStringLiteral("base de caja"))) << l.error.toStdString();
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
