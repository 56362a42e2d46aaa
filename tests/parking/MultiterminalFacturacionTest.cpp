#include "ServidorDePrueba.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace est;

// Four terminals register 100 entries and 100 exits each on the same operating day: 400
// distinct invoice numbers, and the day's sales row holds exactly the sums of its invoices.
TEST(Multiterminal, CuatroTerminalesFacturanElMismoDia) {
    BASE_EN_SERVIDOR(base, "facturacion");
    auto& c = base->conexion();
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES "
                              "('01', 1500, 'Horas')"));
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
    for (const auto& [clave, valor] :
         {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"}}) {
        c.ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                   {QString::fromLatin1(clave), QString::fromLatin1(valor)});
    }
    const QString cajero = c.primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
    std::vector<QStringList> terminales;
    for (const char* placas : {"A", "B", "C", "D"}) {
        terminales.push_back(
            {base->ruta(), QStringLiteral("100"), QString::fromLatin1(placas), cajero});
    }
    const auto salidas =
        pruebas::BaseEnServidor::enParalelo(QStringLiteral("facturar_lote"), terminales);
    QSet<QByteArray> numeros;
    for (const auto& salida : salidas) {
        for (const QByteArray& l : salida.split('\n')) {
            if (!l.isEmpty()) {
                numeros.insert(l);
            }
        }
    }
    EXPECT_EQ(numeros.size(), 400);
    EXPECT_TRUE(numeros.contains("00001") && numeros.contains("00400"));

    const auto ventas = c.consultar(QStringLiteral("SELECT * FROM VENTAS"));
    ASSERT_EQ(ventas.size(), 1u);
    const auto sumas = c.primera(QStringLiteral("SELECT COUNT(*) AS N, SUM(TOTAL) AS TOTAL, "
                                                "SUM(DESCU) AS DESCU, SUM(SUBTOTAL) AS SUBTOTAL, "
                                                "SUM(IVA) AS IVA FROM HISTOMOV WHERE VENTASID = ?"),
                                 {ventas[0].valor(QStringLiteral("VENTASID"))});
    EXPECT_EQ(sumas->entero(QStringLiteral("N")), 400);
    EXPECT_DOUBLE_EQ(ventas[0].numero(QStringLiteral("VALORAC")),
                     sumas->numero(QStringLiteral("TOTAL")));
    EXPECT_DOUBLE_EQ(ventas[0].numero(QStringLiteral("VALORAC")), 400 * 3000.0);
    EXPECT_DOUBLE_EQ(ventas[0].numero(QStringLiteral("DESAC")),
                     sumas->numero(QStringLiteral("DESCU")));
    EXPECT_DOUBLE_EQ(ventas[0].numero(QStringLiteral("VALORSUBAC")),
                     sumas->numero(QStringLiteral("SUBTOTAL")));
    EXPECT_FALSE(c.primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));
}
