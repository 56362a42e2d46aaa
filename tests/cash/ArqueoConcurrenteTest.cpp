#include "ServidorDePrueba.h"

#include <gtest/gtest.h>

using namespace est;

// Four terminals store a count of the same cashier and day at the same moment: every one of
// them succeeds, one row stays with one of the four counts whole (its pieces and its amount
// agree), and the four counts are audited.
TEST(ArqueoConcurrente, CuatroTerminalesCuentanElMismoCajero) {
    BASE_EN_SERVIDOR(base, "arqueo");
    auto& c = base->conexion();
    for (const auto& [clave, valor] :
         {std::pair{"GDiaOper", "15/03/2024"}, std::pair{"GImp", "1"}}) {
        c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) "
                                  "MATCHING (VARIAB)"),
                   {QString::fromLatin1(clave), QString::fromLatin1(valor)});
    }
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', "
                              "'X')"));
    std::vector<QStringList> args;
    for (int i = 1; i <= 4; ++i) {
        args.push_back({base->ruta(), QStringLiteral("C1"), QStringLiteral("50000x%1").arg(i)});
    }
    const auto salidas =
        pruebas::BaseEnServidor::enParaleloALaPar(QStringLiteral("contar_efectivo"), args);
    for (const auto& s : salidas) {
        EXPECT_TRUE(s.startsWith("contado ")) << s.toStdString();
    }
    const auto filas = c.consultar(QStringLiteral("SELECT CONTADO, B50000 FROM ARQUEOCONTADO"));
    ASSERT_EQ(filas.size(), 1u);
    const qlonglong billetes = filas.front().entero(QStringLiteral("B50000"));
    EXPECT_GE(billetes, 1);
    EXPECT_LE(billetes, 4);
    EXPECT_DOUBLE_EQ(filas.front().numero(QStringLiteral("CONTADO")), 50000.0 * billetes);
    EXPECT_EQ(c.primera(QStringLiteral("SELECT COUNT(*) FROM LOGAUDI WHERE DOCUMENTO STARTING "
                                       "WITH 'Arqueo de Caja Contado del cajero C1'"))
                  ->entero(0),
              4);
}
