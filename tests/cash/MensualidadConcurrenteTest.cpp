#include "ServidorDePrueba.h"

#include <gtest/gtest.h>

using namespace est;

namespace {

qlonglong contar(db::Conexion& c, const char* sql) {
    return c.primera(QString::fromLatin1(sql))->valor(0).toLongLong();
}

// The settings of a lot charging 19 % VAT on top, cashier C1, and `contratos` contracts C-1..
// of plates P1.. from `inicio` to `fin`, without instalments (the first payment generates them).
void preparar(db::Conexion& c, int contratos, const QDate& inicio, const QDate& fin) {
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
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', "
                              "'X')"));
    for (int i = 1; i <= contratos; ++i) {
        const QString placa = QStringLiteral("P%1").arg(i);
        c.ejecutar(
            QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) SELECT ?, "
                           "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) FROM "
                           "MARCA), (SELECT MIN(TERID) FROM TERCEROS) FROM RDB$DATABASE"),
            {placa});
        c.ejecutar(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, "
                                  "FECHAFIN) SELECT VEHID, ?, 100000, ?, ? FROM VEHICULO WHERE "
                                  "PLACA = ?"),
                   {QStringLiteral("C-%1").arg(i), inicio, fin, placa});
    }
}

} // namespace

// Three terminals pay the same first instalment of a new contract at the same moment: the
// schedule is generated once, one payment stands (one invoice, the instalment paid once, the
// day's sales counted once, one number taken); the other two are told that it was just paid
// (whether they lost at the payment or arrived after it) and write nothing.
TEST(MensualidadConcurrente, TresTerminalesPaganLaMismaCuota) {
    BASE_EN_SERVIDOR(base, "mensualidad");
    auto& c = base->conexion();
    preparar(c, 1, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QStringList args{base->ruta(), QStringLiteral("P1:C-1")};
    const auto salidas = pruebas::BaseEnServidor::enParaleloALaPar(
        QStringLiteral("pagar_mensualidad"), {args, args, args});
    QStringList resultados;
    for (const auto& s : salidas) {
        resultados << QString::fromUtf8(s.trimmed());
    }
    resultados.sort();
    EXPECT_EQ(resultados, (QStringList{QStringLiteral("C-1 otra"), QStringLiteral("C-1 otra"),
                                       QStringLiteral("C-1 pagada")}));
    EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM CONDET"), 1);
    EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM HISTOMOV"), 1);
    EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM CONDET WHERE FECHAPAGO IS NOT NULL"), 1);
    EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM LOGAUDI"), 1);
    // 100,000 + 19 % once.
    EXPECT_DOUBLE_EQ(c.primera(QStringLiteral("SELECT VALORAC FROM VENTAS"))->valor(0).toDouble(),
                     119000);
    EXPECT_EQ(c.primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = "
                                       "'GConFactVenFE'"))
                  ->texto(0),
              QStringLiteral("00001"));
}

// Two and four terminals pay the same twelve new yearly contracts at once, in the same order:
// every contract gets its twelve instalments once (whichever terminal generated them, the
// others waited and used them), no terminal fails, and every paid instalment has exactly one
// invoice counted once in the day's sales.
TEST(MensualidadConcurrente, VariasTerminalesGeneranElPlanUnaVez) {
    constexpr int kContratos = 12;
    for (const int terminales : {2, 4}) {
        SCOPED_TRACE(terminales);
        BASE_EN_SERVIDOR(base, "plan");
        auto& c = base->conexion();
        // 1 Mar 2024 to 1 Mar 2025: 365 days, 12 instalments of 30 days.
        preparar(c, kContratos, QDate(2024, 3, 1), QDate(2025, 3, 1));
        QStringList args{base->ruta()};
        for (int i = 1; i <= kContratos; ++i) {
            args << QStringLiteral("P%1:C-%1").arg(i);
        }
        const auto salidas = pruebas::BaseEnServidor::enParaleloALaPar(
            QStringLiteral("pagar_mensualidad"),
            std::vector<QStringList>(static_cast<std::size_t>(terminales), args));
        int pagadas = 0;
        for (const auto& s : salidas) {
            pagadas += static_cast<int>(s.count("pagada"));
        }
        EXPECT_GE(pagadas, kContratos);
        EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM CONDET"), kContratos * 12);
        EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM (SELECT CONTRAID FROM CONDET GROUP BY "
                            "CONTRAID HAVING COUNT(*) <> 12 OR COUNT(DISTINCT CONSEC) <> 12)"),
                  0);
        EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM CONDET WHERE FECHAPAGO IS NOT NULL"), pagadas);
        EXPECT_EQ(contar(c, "SELECT COUNT(*) FROM HISTOMOV"), pagadas);
        EXPECT_EQ(contar(c, "SELECT COUNT(DISTINCT NUMFACT) FROM CONDET"), pagadas);
        EXPECT_DOUBLE_EQ(
            c.primera(QStringLiteral("SELECT VALORAC FROM VENTAS"))->valor(0).toDouble(),
            119000.0 * pagadas);
    }
}
