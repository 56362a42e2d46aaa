#include "ServidorDePrueba.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace est;

namespace {

// The operating day 15/03/2024 with text receipts, and cashier C1 (its CAJEROID returned).
qlonglong cajeroDelDia(db::Conexion& c) {
    for (const auto& [clave, valor] :
         {std::pair{"GDiaOper", "15/03/2024"}, std::pair{"GImp", "1"}}) {
        c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) "
                                  "MATCHING (VARIAB)"),
                   {QString::fromLatin1(clave), QString::fromLatin1(valor)});
    }
    return c
        .primera(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', "
                                "'ANA', 'X') RETURNING CAJEROID"))
        ->entero(0);
}

} // namespace

// Four terminals store a count of the same cashier and day at the same moment: every one of
// them succeeds, one row stays with one of the four counts whole (its pieces and its amount
// agree), and the four counts are audited.
TEST(ArqueoConcurrente, CuatroTerminalesCuentanElMismoCajero) {
    BASE_EN_SERVIDOR(base, "arqueo");
    auto& c = base->conexion();
    cajeroDelDia(c);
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

// A count written while another terminal's count of the same cashier and day holds the row:
// the test keeps its own transaction open with the row written (updated, or inserted and not
// yet committed), starts a terminal counting 3 x 20,000, waits until the engine shows that
// terminal's statement on ARQUEOCONTADO running (it cannot end before the row is released),
// then commits. The terminal meets the conflict (or the duplicate key of the row inserted
// meanwhile), runs its transaction again and its count stays whole: its pieces, its amount and
// exactly one audit line, none of the held count's pieces left beside them.
TEST(ArqueoConcurrente, UnConteoQueEsperaLaFilaRetenidaQuedaEntero) {
    BASE_EN_SERVIDOR(base, "arqueoretenido");
    auto& c = base->conexion();
    const qlonglong cajero = cajeroDelDia(c);
    const QDate dia(2024, 3, 15);
    const QString escribir =
        QStringLiteral("UPDATE OR INSERT INTO ARQUEOCONTADO (CAJEROID, DIAOPER, BASE, ESPERADO, "
                       "CONTADO, MOMENTO, B50000) VALUES (?, ?, 0, 0, ?, CURRENT_TIMESTAMP, ?) "
                       "MATCHING (CAJEROID, DIAOPER)");
    const struct {
        const char* caso;
        bool filaPrevia; // a count already stored before the two writers
    } casos[] = {{"la fila existe y se actualiza", true},
                 {"la fila se inserta y no se ha confirmado", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        c.ejecutar(QStringLiteral("DELETE FROM ARQUEOCONTADO"));
        c.ejecutar(QStringLiteral("DELETE FROM LOGAUDI"));
        if (caso.filaPrevia) {
            c.ejecutar(escribir, {cajero, dia, 50000.0, 1});
        }

        // The other terminal's count, 2 x 50,000, written and held.
        auto retenida = c.iniciar();
        retenida.ejecutar(escribir, {cajero, dia, 100000.0, 2});

        QProcess terminal;
        terminal.start(QStringLiteral(ESTACIONADERO_BIN "/contar_efectivo"),
                       {base->ruta(), QStringLiteral("C1"), QStringLiteral("20000x3")});
        ASSERT_TRUE(terminal.waitForStarted());
        while (!terminal.canReadLine() && terminal.state() == QProcess::Running) {
            terminal.waitForReadyRead(600000);
        }
        ASSERT_EQ(terminal.readLine().trimmed(), QByteArray("listo"))
            << terminal.readAllStandardError().toStdString();
        terminal.write("\n");
        ASSERT_TRUE(terminal.waitForBytesWritten(60000));
        terminal.closeWriteChannel();
        // Until its write of the count is running against the held row (waitForFinished also
        // notices a terminal that ended instead).
        bool esperando = false, termino = false;
        while (!esperando && !termino) {
            esperando = c.primera(QStringLiteral("SELECT 1 FROM MON$STATEMENTS S JOIN "
                                                 "MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = "
                                                 "S.MON$ATTACHMENT_ID WHERE A.MON$REMOTE_PID = ? "
                                                 "AND S.MON$STATE = 1 AND S.MON$SQL_TEXT "
                                                 "CONTAINING 'ARQUEOCONTADO'"),
                                  {qlonglong(terminal.processId())})
                            .has_value();
            termino = !esperando && terminal.waitForFinished(5);
        }
        ASSERT_TRUE(esperando) << "the terminal ended before meeting the held row: "
                               << terminal.readAllStandardError().toStdString();
        // It cannot have written: the row is still ours.
        EXPECT_EQ(terminal.state(), QProcess::Running);
        retenida.confirmar();

        ASSERT_TRUE(terminal.waitForFinished(600000));
        EXPECT_EQ(terminal.exitCode(), 0) << terminal.readAllStandardError().toStdString();
        EXPECT_EQ(terminal.readAllStandardOutput().trimmed(), QByteArray("contado 60000"));
        const auto filas =
            c.consultar(QStringLiteral("SELECT CONTADO, B50000, B20000 FROM ARQUEOCONTADO"));
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_DOUBLE_EQ(filas.front().numero(0), 60000.0);
        EXPECT_EQ(filas.front().entero(1), 0);
        EXPECT_EQ(filas.front().entero(2), 3);
        EXPECT_EQ(c.primera(QStringLiteral("SELECT COUNT(*) FROM LOGAUDI WHERE DOCUMENTO "
                                           "STARTING WITH 'Arqueo de Caja Contado del cajero C1'"))
                      ->entero(0),
                  1);
    }
}
