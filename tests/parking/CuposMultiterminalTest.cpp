#include "ServidorDePrueba.h"

#include <gtest/gtest.h>

using namespace est;

// Four terminals try 20 entries each at once into a type of 10 spaces, with the lot refusing a
// full type: exactly 10 get in, and every refusal saw the 10 inside, never more.
TEST(Multiterminal, CuatroTerminalesNoPasanDeLosCupos) {
    BASE_EN_SERVIDOR(base, "cupos");
    auto& c = base->conexion();
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT, CUPOS) "
                              "VALUES ('01', 'CARRO', 1500, 'Horas', 10)"));
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
    c.ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
               {QStringLiteral("GRechazaCupoLleno"), QStringLiteral("S")});
    const QString cajero = c.primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
    std::vector<QStringList> terminales;
    for (const char* placas : {"A", "B", "C", "D"}) {
        terminales.push_back(
            {base->ruta(), QStringLiteral("20"), QString::fromLatin1(placas), cajero});
    }
    const auto salidas =
        pruebas::BaseEnServidor::enParalelo(QStringLiteral("entrar_con_cupo"), terminales);
    int dentro = 0;
    int llenos = 0;
    for (const auto& salida : salidas) {
        for (const QByteArray& l : salida.split('\n')) {
            if (l == "dentro") {
                ++dentro;
            } else if (l.startsWith("lleno ")) {
                ++llenos;
                EXPECT_EQ(QString::fromUtf8(l.mid(6)),
                          QStringLiteral("No hay cupo para CARRO: 10 vehículos dentro de 10 "
                                         "cupos."));
            }
        }
    }
    EXPECT_EQ(dentro, 10);
    EXPECT_EQ(llenos, 70);
    EXPECT_EQ(c.primera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO"))->valor(0).toLongLong(),
              10);
}
