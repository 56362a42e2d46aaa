#include "core/comun/Dinero.h"
#include "core/comun/Iva.h"

#include <gtest/gtest.h>

using namespace est;

namespace {
Dinero c(qint64 centavos) {
    return Dinero::centavos(centavos);
}
} // namespace

TEST(Dinero, DesdeDoubleAlCentavoYPesosPar) {
    // Columns hold binary approximations: the cent is the one a two-decimal mask shows.
    const std::pair<double, qint64> leidos[] = {
        {2.675, 268},
        {-0.125, -13},
        {0.7999999999883585, 80},
        {3034.5, 303450},
        {0.0, 0},
        {119059.49999999999, 11905950},
        {-1234567.891, -123456789},
    };
    for (const auto& [valor, centavos] : leidos) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(Dinero::desdeDouble(valor).enCentavos(), centavos);
        EXPECT_EQ(Dinero::desdeDouble(Dinero::desdeDouble(valor).aDouble()).enCentavos(), centavos);
    }
    // A charge is rounded to whole pesos, half to even.
    const std::pair<qint64, qint64> pesos[] = {
        {303450, 303400}, {303550, 303600}, {303451, 303500},     {303449, 303400},
        {-250, -200},     {-350, -400},     {11905950, 11906000}, {0, 0},
    };
    for (const auto& [antes, despues] : pesos) {
        SCOPED_TRACE(antes);
        EXPECT_EQ(c(antes).redondeadoAPesosPar(), c(despues));
    }
    EXPECT_EQ(Dinero::pesos(3) * 2 + c(50) - c(25), c(625));
}

// Two amounts held as doubles subtract to the two-decimal difference; as doubles they leave a
// remainder (2,380.40 - 0.70 is 2,379.7000000000003). EXPECT_EQ on purpose: the remainder is
// within what EXPECT_DOUBLE_EQ forgives.
TEST(Dinero, RestaAlCentavoSinRestoBinario) {
    const struct {
        double a, b, diferencia;
    } casos[] = {
        {2380.4, 0.7, 2379.7}, {5000, 3033.8, 1966.2}, {120000, 119059.4, 940.6},
        {3034, 3034, 0},       {0.1, 0.3, -0.2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(restaAlCentavo(c.a, c.b), c.diferencia);
    }
}

TEST(Dinero, IvaAgregadoYDesglosado) {
    const PorcentajeIva p19 = PorcentajeIva::desde(19);
    struct Caso {
        qint64 precio;
        double porcentaje;
        bool incluye;
        qint64 base, iva;
    };
    const Caso casos[] = {
        // Added: 2,550 x 0.19 = 484.50; 100,050 x 0.19 = 19,009.50; 10.25 x 0.19 = 1.9475.
        {255000, 19, false, 255000, 48450},
        {10005000, 19, false, 10005000, 1900950},
        {1025, 19, false, 1025, 195},
        {250, 19, false, 250, 48}, // 0.475 -> 0.48, half away from zero
        {-250, 19, false, -250, -48},
        {100000, 16.5, false, 100000, 16500},
        // Included: 1,000 / 1.19 = 840.336...; 2,550 / 1.19 = 2,142.857...; the VAT is the rest.
        {100000, 19, true, 84034, 15966},
        {255000, 19, true, 214286, 40714},
        {11905950, 19, true, 10005000, 1900950},
        {1, 19, true, 1, 0},
        // No VAT: the whole price is base, whatever the mode.
        {255050, 0, true, 255050, 0},
        {255050, 0, false, 255050, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.precio << " @" << k.porcentaje << " " << k.incluye);
        const DesgloseIva d =
            desgloseDePrecio(c(k.precio), PorcentajeIva::desde(k.porcentaje), k.incluye);
        EXPECT_EQ(d.base, c(k.base));
        EXPECT_EQ(d.iva, c(k.iva));
        if (k.incluye) {
            EXPECT_EQ(d.bruto(), c(k.precio));
        }
    }
    EXPECT_EQ(agregarIva(c(100000), p19), (DesgloseIva{c(100000), c(19000)}));
    EXPECT_EQ(desglosarIva(c(119000), p19), (DesgloseIva{c(100000), c(19000)}));
}
