#include "parking/ImportesFactura.h"

#include <gtest/gtest.h>

using namespace est;

// The rounding of the charged total is carried by the first line: in its VAT when the invoice
// carries VAT and it stays at or above zero, in its base otherwise. The document's figures
// then add up to what was charged.
TEST(ImportesFactura, ElRedondeoDelTotalVaAlIvaOALaBase) {
    const auto c = [](qint64 centavos) { return Dinero::centavos(centavos); };
    struct Caso {
        const char* nombre;
        qint64 base, iva, descuento, total; // lines as stored, the discount, the amount charged
        qint64 baseDoc, ivaDoc;
    };
    const Caso casos[] = {
        // One hour at 2,550 + 484.50 VAT = 3,034.50, charged 3,034 (half to even).
        {"iva agregado", 255000, 48450, 0, 303400, 255000, 48400},
        // The same with a discount of 500: the row stores 2,534 after it.
        {"con descuento", 255000, 48450, 50000, 253400, 255000, 48400},
        // No VAT: 2,550.50 an hour charged 2,550; three minutes at 10.25 (30.75) charged 31.
        {"sin iva, hacia abajo", 255050, 0, 0, 255000, 255000, 0},
        {"sin iva, hacia arriba", 3075, 0, 0, 3100, 3100, 0},
        // 2.10 + 0.40 = 2.50 charged 2: the VAT would go below zero, the base takes it.
        {"iva que quedaria negativo", 210, 40, 0, 200, 160, 40},
        // A monthly value of 100,050 + 19,009.50 is charged with its cents: nothing to carry.
        {"mensualidad con centavos", 10005000, 1900950, 100000, 11805950, 10005000, 1900950},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const ImportesFactura r = importesFactura(c(k.base), c(k.iva), c(k.descuento), c(k.total));
        EXPECT_EQ(r.base, c(k.baseDoc));
        EXPECT_EQ(r.iva, c(k.ivaDoc));
        EXPECT_EQ(r.base + r.iva - r.descuento, c(k.total));
        EXPECT_EQ(r.ajusteBase + r.ajusteIva, c(k.baseDoc + k.ivaDoc - k.base - k.iva));
        EXPECT_GE(r.iva, Dinero());
    }
}
