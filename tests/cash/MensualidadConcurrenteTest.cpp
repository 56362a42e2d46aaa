#include "ServidorDePrueba.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace est;

// Three terminals have the same unpaid instalment on screen and pay it at the same moment: one
// payment stands (one invoice, the instalment paid once, the day's sales counted once, one
// number taken); the other two are told that it was paid and write nothing.
TEST(MensualidadConcurrente, TresTerminalesPaganLaMismaCuota) {
    auto base = pruebas::BaseEnServidor::crear(QStringLiteral("mensualidad"));
    if (!base) {
        GTEST_SKIP() << "sin servidor Firebird (ESTACIONADERO_SERVIDOR_FB)";
    }
    auto& c = base->conexion();
    for (const auto& [clave, valor] :
         {std::pair{"GDiaOper", "15/03/2024"}, std::pair{"GPefijoFactVen", "FE"},
          std::pair{"GTiporegimen", "1"}, std::pair{"GPorciva", "19"},
          std::pair{"GPrecInclIVA", "N"}}) {
        c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) "
                                  "MATCHING (VARIAB)"),
                   {QString::fromLatin1(clave), QString::fromLatin1(valor)});
    }
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                              "VALUES ('01', 'CARRO', 2000, 'Horas')"));
    c.ejecutar(
        QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) SELECT 'ABC123', "
                       "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) FROM MARCA), "
                       "(SELECT MIN(TERID) FROM TERCEROS) FROM RDB$DATABASE"));
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', "
                              "'X')"));
    c.ejecutar(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, FECHAFIN) "
                              "SELECT VEHID, 'C-1', 100000, ?, ? FROM VEHICULO"),
               {QDate(2024, 3, 1), QDate(2024, 3, 31)});

    // Every terminal prepares first, then all pay at this moment.
    const QString momento = QString::number(QDateTime::currentMSecsSinceEpoch() + 10000);
    const auto salidas = pruebas::BaseEnServidor::enParalelo(
        QStringLiteral("pagar_mensualidad"),
        {{base->ruta(), momento}, {base->ruta(), momento}, {base->ruta(), momento}});
    QStringList resultados;
    for (const auto& s : salidas) {
        resultados << QString::fromUtf8(s.trimmed());
    }
    resultados.sort();
    EXPECT_EQ(resultados, (QStringList{QStringLiteral("otra"), QStringLiteral("otra"),
                                       QStringLiteral("pagada")}));
    const auto contar = [&](const char* sql) {
        return c.primera(QString::fromLatin1(sql))->valor(0).toLongLong();
    };
    EXPECT_EQ(contar("SELECT COUNT(*) FROM HISTOMOV"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CONDET WHERE FECHAPAGO IS NOT NULL"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LOGAUDI"), 1);
    // 100,000 + 19 % once.
    EXPECT_DOUBLE_EQ(c.primera(QStringLiteral("SELECT VALORAC FROM VENTAS"))->valor(0).toDouble(),
                     119000);
    EXPECT_EQ(c.primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = "
                                       "'GConFactVenFE'"))
                  ->texto(0),
              QStringLiteral("00001"));
}
