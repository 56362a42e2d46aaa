#include "ServidorDePrueba.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace est;

// Four terminals take 250 invoice numbers each from one prefix on a Firebird server: 1,000
// distinct consecutive numbers.
TEST(Multiterminal, CuatroTerminalesNoRepitenFactura) {
    BASE_EN_SERVIDOR(base, "contadores");
    base->conexion().ejecutar(
        QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
        {QStringLiteral("GPefijoFactVen"), QStringLiteral("MT")});
    const QStringList args{base->ruta(), QStringLiteral("250")};
    const auto salidas = pruebas::BaseEnServidor::enParalelo(QStringLiteral("tomar_numeros"),
                                                             {args, args, args, args});
    QSet<int> numeros;
    int lineas = 0;
    for (const auto& salida : salidas) {
        for (const QByteArray& l : salida.split('\n')) {
            if (!l.isEmpty()) {
                numeros.insert(l.toInt());
                ++lineas;
            }
        }
    }
    EXPECT_EQ(lineas, 1000);
    EXPECT_EQ(numeros.size(), 1000);
    EXPECT_EQ(*std::min_element(numeros.begin(), numeros.end()), 1);
    EXPECT_EQ(*std::max_element(numeros.begin(), numeros.end()), 1000);
    EXPECT_EQ(base->conexion()
                  .primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = ?"),
                           {QStringLiteral("GConFactVenMT")})
                  ->texto(0),
              QStringLiteral("01000"));
}
