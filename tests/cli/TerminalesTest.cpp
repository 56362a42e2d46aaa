// Several terminals on one server database, every operation a process of its own. Whatever the
// timing, no operation fails because of another terminal, no number repeats, the day's sales
// row equals the sum of its invoices, and a stay is invoiced once.
#include "FelQueAcepta.h"
#include "ServidorDePrueba.h"
#include "core/acceso/Claves.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <utility>

using namespace est;

namespace {

const QString kClave = QStringLiteral("CLAVE1");
constexpr double kTarifa = 1500; // per hour; every stay of these tests lasts 2 hours

class TerminalesTest : public ::testing::Test {
protected:
    // A vehicle type, `cajeros` cashiers T1..Tn (password kClave) with their users, the
    // operating day 15/03/2024 and printing off.
    void preparar(pruebas::BaseEnServidor& base, int cajeros) {
        auto& c = base.conexion();
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                                  "VALUES ('01', 'CARRO', 1500, 'Horas')"));
        const QString hash = claves::hash(kClave);
        for (int i = 1; i <= cajeros; ++i) {
            const auto id =
                c.primera(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) "
                                         "VALUES (?, ?, ?) RETURNING CAJEROID"),
                          {QStringLiteral("T%1").arg(i), QStringLiteral("CAJERO %1").arg(i), hash})
                    ->entero(QStringLiteral("CAJEROID"));
            c.ejecutar(QStringLiteral("INSERT INTO USUARIOS (NOMBRE, CLAVE, VERIFI) VALUES (?, "
                                      "?, ?)"),
                       {QStringLiteral("T%1").arg(i), hash, id});
        }
        const std::pair<const char*, const char*> ajustes[] = {
            {"GPefijoFactVen", "FE"}, {"GDiaOper", "15/03/2024"},
            {"GTiempoMin", "15"},     {"GImp", "1"},
            {"GSolImpEnt", "1"},      {"GSolImpSal", "1"},
            {"GTIPOREPORTE", "1"},    {"GPTOMONE", "0"}};
        for (const auto& [clave, valor] : ajustes) {
            c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                                      "(?, ?) MATCHING (VARIAB)"),
                       {QLatin1String(clave), QLatin1String(valor)});
        }
    }

    void vehiculos(db::Conexion& c, const QString& prefijo, int n) {
        for (int i = 0; i < n; ++i) {
            c.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                                      "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT "
                                      "MIN(MARCAID) FROM MARCA) FROM RDB$DATABASE"),
                       {prefijo + QString::number(i)});
        }
    }

    // The lines "orden placa estado [prefijo numero]" of every terminal.
    static std::vector<QStringList> lineas(const std::vector<QByteArray>& salidas) {
        std::vector<QStringList> r;
        for (const auto& s : salidas) {
            for (const QByteArray& l : s.split('\n')) {
                if (!l.trimmed().isEmpty()) {
                    r.push_back(QString::fromUtf8(l).split(QLatin1Char(' ')));
                }
            }
        }
        return r;
    }

    // The arguments of facturar_lote terminals, one per operating day of `dias`, each with a
    // cashier and plates of its own, its stays `minutos` long.
    static std::vector<QStringList> lotes(pruebas::BaseEnServidor& base, int vehiculos,
                                          const QString& prefijo, const QStringList& dias,
                                          const QString& minutos = QStringLiteral("120")) {
        const auto cajeros = base.conexion().consultar(
            QStringLiteral("SELECT CAJEROID FROM CAJERO ORDER BY CAJEROID"));
        std::vector<QStringList> r;
        for (qsizetype t = 0; t < dias.size(); ++t) {
            r.push_back({base.ruta(), QString::number(vehiculos),
                         prefijo + QString::number(t) + QLatin1Char('X'),
                         cajeros[static_cast<std::size_t>(t)].texto(0), dias[t], minutos});
        }
        return r;
    }

    static qlonglong entero(db::Conexion& c, const QString& sql, const db::Parametros& p = {}) {
        return c.primera(sql, p)->valor(0).toLongLong();
    }

    // The day's sales row holds exactly the sums of its invoices (VALORAC the totals before
    // discount, DESAC the discounts).
    static void ventasIgualAFacturas(db::Conexion& c) {
        for (const auto& v : c.consultar(QStringLiteral("SELECT * FROM VENTAS"))) {
            const auto s = c.primera(
                QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0), COALESCE(SUM(DESCU), 0) FROM "
                               "HISTOMOV WHERE VENTASID = ?"),
                {v.valor(QStringLiteral("VENTASID"))});
            SCOPED_TRACE(v.texto(QStringLiteral("NROCOMPRA")).toStdString());
            EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("VALORAC")) -
                                 v.numero(QStringLiteral("DESAC")),
                             s->numero(QStringLiteral("COALESCE")));
        }
    }
};

// 8 terminals, each 50 entries and the 50 exits of its own vehicles, every operation with its
// own sign-in: nothing fails, 400 distinct invoice numbers 00001..00400.
TEST_F(TerminalesTest, OchoTerminalesSinFallosNiNumerosRepetidos) {
    BASE_EN_SERVIDOR(base, "ocho");
    constexpr int kTerminales = 8, kVehiculos = 50;
    preparar(*base, kTerminales);
    std::vector<QStringList> args;
    for (int t = 1; t <= kTerminales; ++t) {
        const QString prefijo = QStringLiteral("P%1X").arg(t);
        vehiculos(base->conexion(), prefijo, kVehiculos);
        args.push_back({base->instalacion(), QStringLiteral("T%1").arg(t), kClave,
                        QStringLiteral("15/03/2024"), QStringLiteral("ciclo"), prefijo,
                        QString::number(kVehiculos)});
    }
    const auto r =
        lineas(pruebas::BaseEnServidor::enParalelo(QStringLiteral("terminal_cli"), args));
    EXPECT_EQ(r.size(), std::size_t{kTerminales * kVehiculos * 2});
    QSet<QString> numeros;
    int fallidas = 0;
    for (const auto& l : r) {
        const bool fallo = l.value(2) != QLatin1String("0");
        fallidas += fallo ? 1 : 0;
        EXPECT_FALSE(fallo) << l.join(u' ').toStdString();
        if (l[0] == QLatin1String("salida") && l.size() == 5) {
            EXPECT_EQ(l[3], QStringLiteral("FE"));
            numeros.insert(l[4]);
        }
    }
    EXPECT_EQ(fallidas, 0);
    EXPECT_EQ(numeros.size(), kTerminales * kVehiculos);
    EXPECT_TRUE(numeros.contains(QStringLiteral("00001")) &&
                numeros.contains(QStringLiteral("00400")));

    auto& c = base->conexion();
    ventasIgualAFacturas(c);
    EXPECT_DOUBLE_EQ(c.primera(QStringLiteral("SELECT VALORAC FROM VENTAS"))->valor(0).toDouble(),
                     kTerminales * kVehiculos * 2 * kTarifa);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO")), 0);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(DISTINCT CONS) FROM HISTOMOV")),
              kTerminales * kVehiculos);
}

// Two terminals take out the same 20 vehicles at once: every stay is invoiced exactly once,
// the terminal that comes second is told the vehicle is not inside.
TEST_F(TerminalesTest, DosTerminalesSacanLasMismasPlacas) {
    BASE_EN_SERVIDOR(base, "mismas");
    constexpr int kPlacas = 20;
    preparar(*base, 2);
    auto& c = base->conexion();
    vehiculos(c, QStringLiteral("M"), kPlacas);
    QStringList placas;
    for (int i = 0; i < kPlacas; ++i) {
        placas << QStringLiteral("M%1").arg(i);
        c.ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                                  "FACSERADI, CAJEROID) SELECT VEHID, ?, '08:00', ?, 'N', "
                                  "(SELECT MIN(CAJEROID) FROM CAJERO) FROM VEHICULO WHERE "
                                  "PLACA = ?"),
                   {QDate(2024, 3, 15), QStringLiteral("TIQUE-%1").arg(i), placas.last()});
    }
    std::vector<QStringList> args;
    for (const char* cajero : {"T1", "T2"}) {
        args.push_back(QStringList{base->instalacion(), QLatin1String(cajero), kClave,
                                   QStringLiteral("15/03/2024"), QStringLiteral("salidas")} +
                       placas);
    }
    const auto r =
        lineas(pruebas::BaseEnServidor::enParalelo(QStringLiteral("terminal_cli"), args));
    QMap<QString, int> exitos;
    for (const auto& l : r) {
        exitos[l[1]] += l.value(2) == QLatin1String("0") ? 1 : 0;
    }
    for (const QString& placa : placas) {
        EXPECT_EQ(exitos.value(placa), 1) << placa.toStdString();
    }
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")), kPlacas);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(DISTINCT VERIFI) FROM HISTOMOV")), kPlacas);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO")), 0);
    ventasIgualAFacturas(c);
    EXPECT_DOUBLE_EQ(c.primera(QStringLiteral("SELECT VALORAC FROM VENTAS"))->valor(0).toDouble(),
                     kPlacas * 2 * kTarifa);
}

// Two and then four terminals enter the same plates at once: every vehicle is inside once, and
// each terminal that comes second is refused with the operator's message, writing nothing.
TEST_F(TerminalesTest, VariasTerminalesEntranLasMismasPlacas) {
    constexpr int kPlacas = 20;
    for (const int terminales : {2, 4}) {
        SCOPED_TRACE(terminales);
        BASE_EN_SERVIDOR(base, "entradas");
        preparar(*base, terminales);
        auto& c = base->conexion();
        vehiculos(c, QStringLiteral("E"), kPlacas);
        QStringList placas;
        for (int i = 0; i < kPlacas; ++i) {
            placas << QStringLiteral("E%1").arg(i);
        }
        std::vector<QStringList> args;
        for (int t = 1; t <= terminales; ++t) {
            args.push_back(QStringList{base->instalacion(), QStringLiteral("T%1").arg(t), kClave,
                                       QStringLiteral("15/03/2024"), QStringLiteral("entradas")} +
                           placas);
        }
        QMap<QString, int> exitos;
        for (const auto& l :
             lineas(pruebas::BaseEnServidor::enParalelo(QStringLiteral("terminal_cli"), args))) {
            if (l.value(2) == QLatin1String("0")) {
                ++exitos[l[1]];
            } else {
                EXPECT_TRUE(l.join(u' ').contains(
                    QStringLiteral("El Vehículo ya se encuentra en el Estacionadero")))
                    << l.join(u' ').toStdString();
            }
        }
        for (const QString& placa : placas) {
            EXPECT_EQ(exitos.value(placa), 1) << placa.toStdString();
        }
        EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO")), kPlacas);
        EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(DISTINCT VEHID) FROM MOVIMIENTO")),
                  kPlacas);
    }
}

// Four terminals bill with the operating day they opened on while a fifth closes that day: an
// exit committed after the closing would be missing from its report. Every invoice of the
// closed day was written before the closing (its audit line comes first), later exits are
// refused, and the day's sales row equals its invoices.
TEST_F(TerminalesTest, CierreMientrasCuatroTerminalesFacturan) {
    BASE_EN_SERVIDOR(base, "cierre4");
    constexpr int kVehiculos = 60;
    preparar(*base, 4);
    auto& c = base->conexion();
    std::vector<std::unique_ptr<QProcess>> terminales;
    const QString dia = QStringLiteral("15/03/2024");
    for (const QStringList& a :
         lotes(*base, kVehiculos, QStringLiteral("Q"), {dia, dia, dia, dia})) {
        terminales.push_back(std::make_unique<QProcess>());
        terminales.back()->start(QStringLiteral(ESTACIONADERO_BIN "/facturar_lote"), a);
    }
    // The closing starts once a sixth of the exits are in.
    QElapsedTimer reloj;
    reloj.start();
    while (entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")) < 40 &&
           reloj.elapsed() < 120000) {
        QThread::msleep(20);
    }
    const auto cierre =
        pruebas::BaseEnServidor::enParalelo(QStringLiteral("cerrar_caja"), {{base->ruta()}});
    EXPECT_EQ(cierre[0].trimmed(), QByteArray("cerrado"));
    int facturadas = 0, rechazadas = 0;
    for (std::size_t i = 0; i < terminales.size(); ++i) {
        SCOPED_TRACE(i);
        QProcess* p = terminales[i].get();
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            if (l == "rechazada") {
                ++rechazadas;
            } else if (!l.isEmpty()) {
                ++facturadas;
            }
        }
    }
    EXPECT_EQ(facturadas + rechazadas, 4 * kVehiculos);
    EXPECT_GT(rechazadas, 0);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")), facturadas);
    const qlonglong cierreId =
        entero(c, QStringLiteral("SELECT LOGID FROM LOGAUDI WHERE DOCUMENTO STARTING WITH "
                                 "'Cierre de Caja'"));
    EXPECT_EQ(entero(c,
                     QStringLiteral("SELECT COUNT(*) FROM HISTOMOV H JOIN LOGAUDI L ON "
                                    "L.DOCUMENTO STARTING WITH 'Registrar Factura Nro. ' || "
                                    "H.CONS || ' ' WHERE L.LOGID > ?"),
                     {cierreId}),
              0);
    ventasIgualAFacturas(c);
    // The refused stays are still inside.
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO")), rechazadas);
}

// Invoices of total 0 of two operating days in use at once (two terminals on each day): the
// "00" series never repeats a number.
TEST_F(TerminalesTest, DosDiasOperativosALaVezNoRepitenLaSerieCero) {
    BASE_EN_SERVIDOR(base, "dosdias");
    constexpr int kVehiculos = 50;
    preparar(*base, 4);
    auto& c = base->conexion();
    const QString d1 = QStringLiteral("15/03/2024"), d2 = QStringLiteral("16/03/2024");
    // 5-minute stays, within the minimum time of 15 minutes.
    const auto args =
        lotes(*base, kVehiculos, QStringLiteral("Z"), {d1, d1, d2, d2}, QStringLiteral("5"));
    QSet<QByteArray> numeros;
    for (const auto& s :
         pruebas::BaseEnServidor::enParalelo(QStringLiteral("facturar_lote"), args)) {
        for (const QByteArray& l : s.split('\n')) {
            if (!l.isEmpty()) {
                numeros.insert(l);
            }
        }
    }
    EXPECT_EQ(numeros.size(), 4 * kVehiculos);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(DISTINCT CONS) FROM HISTOMOV WHERE "
                                       "CODPREFIJO = '00'")),
              4 * kVehiculos);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT MAX(CAST(CONS AS INTEGER)) FROM HISTOMOV")),
              4 * kVehiculos);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM VENTAS")), 2);
}

// SIGTERM reaches command-line terminals in the middle of their operations (every fifth one,
// at a random moment): each operation is whole or absent. No invoice without its audit line or
// its number, no number taken without an invoice, no stay both invoiced and still inside, and
// the sales row equals its invoices.
TEST_F(TerminalesTest, SigtermEnMedioDeCuatroTerminalesNoDejaNadaAMedias) {
    BASE_EN_SERVIDOR(base, "senal");
    constexpr int kTerminales = 4, kVehiculos = 25;
    preparar(*base, kTerminales);
    auto& c = base->conexion();
    std::vector<QStringList> args;
    for (int t = 1; t <= kTerminales; ++t) {
        const QString prefijo = QStringLiteral("S%1X").arg(t);
        vehiculos(c, prefijo, kVehiculos);
        args.push_back({base->instalacion(), QStringLiteral("T%1").arg(t), kClave,
                        QStringLiteral("15/03/2024"), QStringLiteral("ciclo"), prefijo,
                        QString::number(kVehiculos), QStringLiteral("5")});
    }
    const auto r =
        lineas(pruebas::BaseEnServidor::enParalelo(QStringLiteral("terminal_cli"), args));
    int senaladas = 0;
    for (const auto& l : r) {
        const int estado = l.value(2).toInt();
        // 143: ended by SIGTERM in order; -1: killed before its handlers were installed;
        // 1: an exit whose entry never happened.
        EXPECT_TRUE(estado == 0 || estado == 1 || estado == 143 || estado == -1)
            << l.join(u' ').toStdString();
        senaladas += estado == 143 ? 1 : 0;
    }
    EXPECT_GT(senaladas, 0);

    const qlonglong facturas = entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV"));
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM LOGAUDI WHERE DOCUMENTO STARTING "
                                       "WITH 'Registrar Factura'")),
              facturas);
    EXPECT_EQ(c.primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = "
                                       "'GConFactVenFE'"))
                  ->texto(0)
                  .toLongLong(),
              facturas);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV H JOIN MOVIMIENTO M ON "
                                       "M.VERIFI = H.VERIFI")),
              0);
    ventasIgualAFacturas(c);
}

// A terminal stalled in the middle of an exit holds the day's sales row. Another terminal's
// exit waits at most the lock time-out (GESPERABLOQUEO) twice, then is refused in Spanish with
// nothing written; and an exit waiting on that row ends at once on SIGTERM, undone.
TEST_F(TerminalesTest, UnaTerminalDetenidaNoDetieneLasDemas) {
    BASE_EN_SERVIDOR(base, "detenida");
    preparar(*base, 1);
    auto& c = base->conexion();
    vehiculos(c, QStringLiteral("D"), 1);
    c.ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                              "FACSERADI) SELECT VEHID, ?, '08:00', 'TIQUE-D0', 'N' FROM VEHICULO "
                              "WHERE PLACA = 'D0'"),
               {QDate(2024, 3, 15)});
    c.ejecutar(QStringLiteral("INSERT INTO VENTAS (NROCOMPRA, FECHAVEN, CERRADO, VALORAC, DESAC) "
                              "VALUES ('ES20240315', ?, 'N', 0, 0)"),
               {QDate(2024, 3, 15)});
    auto detenida = c.iniciar();
    detenida.ejecutar(QStringLiteral("UPDATE VENTAS SET VALORAC = VALORAC"));

    const auto salida = [&](QProcess& p) {
        p.setStandardInputFile(QProcess::nullDevice());
        p.setWorkingDirectory(base->instalacion());
        p.start(QStringLiteral(ESTACIONADERO_BIN "/estacionadero-cli"),
                {QStringLiteral("--instalacion"), base->instalacion(), QStringLiteral("--ahora"),
                 QStringLiteral("15/03/2024 10:00:00"), QStringLiteral("--si"),
                 QStringLiteral("salida"), QStringLiteral("D0"), QStringLiteral("--cajero"),
                 QStringLiteral("T1"), QStringLiteral("--clave"), kClave});
    };
    const auto nadaEscrito = [&] {
        EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")), 0);
        EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO")), 1);
        EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM LOGAUDI WHERE DOCUMENTO "
                                           "STARTING WITH 'Registrar Factura'")),
                  0);
    };
    c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                              "('GESPERABLOQUEO', '1') MATCHING (VARIAB)"));
    {
        QProcess p;
        salida(p);
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                        .contains(QStringLiteral("Otra terminal tiene ocupadas las ventas")));
        nadaEscrito();
    }
    // Waiting far longer than a command may: the signal must cut the wait short.
    c.ejecutar(QStringLiteral("UPDATE VARIOS SET CONTENIDO = '120' WHERE VARIAB = "
                              "'GESPERABLOQUEO'"));
    {
        QProcess p;
        salida(p);
        ASSERT_TRUE(p.waitForStarted());
        // Until its update of the sales row is waiting on the stalled terminal.
        while (p.state() == QProcess::Running &&
               !c.primera(QStringLiteral("SELECT 1 FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A "
                                         "ON A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID WHERE "
                                         "A.MON$REMOTE_PID = ? AND S.MON$STATE = 1 AND "
                                         "S.MON$SQL_TEXT CONTAINING 'VENTAS'"),
                          {qlonglong(p.processId())})) {
            QThread::msleep(5);
        }
        p.terminate();
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 143) << p.readAllStandardError().toStdString();
        nadaEscrito();
    }
    detenida.deshacer();
}

// A bounded soak of a whole day: six terminals bill (every fourth operation killed with
// SIGKILL once it is attached), a seventh pays instalments and an eighth sends the pending
// invoices to the invoicing service, both killed now and then the same way, and the day is
// closed at the end. Afterwards: every invoice number once and none taken without its invoice,
// the day's sales equal to its invoices, no stay both inside and invoiced, every instalment
// once and paid once, and each invoice reached the service's sending once.
TEST_F(TerminalesTest, JornadaConKillNueveGuardaLasInvariantes) {
    BASE_EN_SERVIDOR(base, "jornada");
    constexpr int kFacturadoras = 6, kVehiculos = 10, kContratos = 4;
    preparar(*base, kFacturadoras + 1);
    auto& c = base->conexion();
    QTemporaryDir fel;
    pruebas::ServicioFelFalso servicio;
    ASSERT_TRUE(servicio.activo());
    pruebas::FelQueAcepta dian(servicio);
    const std::pair<const char*, QString> ajustesFel[] = {
        {"GNit", QStringLiteral("800111222")}, {"GDIGVER", QStringLiteral("3")},
        {"GMANEJAFEL", QStringLiteral("S")},   {"GRUTAFEL", fel.path()},
        {"GTIEMPOFEL", QStringLiteral("10")},  {"GURLFEL", servicio.direccion()},
        {"GTiporegimen", QStringLiteral("0")}};
    for (const auto& [clave, valor] : ajustesFel) {
        c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) "
                                  "MATCHING (VARIAB)"),
                   {QLatin1String(clave), valor});
    }
    c.ejecutar(QStringLiteral("UPDATE VEHICULO SET TERID = (SELECT MIN(TERID) FROM TERCEROS)"));
    vehiculos(c, QStringLiteral("K"), kContratos);
    for (int i = 0; i < kContratos; ++i) {
        c.ejecutar(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, "
                                  "FECHAFIN) SELECT VEHID, ?, 100000, ?, ? FROM VEHICULO WHERE "
                                  "PLACA = ?"),
                   {QStringLiteral("C-%1").arg(i), QDate(2024, 3, 1), QDate(2025, 3, 1),
                    QStringLiteral("K%1").arg(i)});
    }
    c.ejecutar(QStringLiteral("UPDATE VEHICULO SET TERID = (SELECT MIN(TERID) FROM TERCEROS) "
                              "WHERE TERID IS NULL"));

    std::vector<std::unique_ptr<QProcess>> terminales;
    QTemporaryDir registros;
    for (int t = 1; t <= kFacturadoras; ++t) {
        const QString prefijo = QStringLiteral("J%1X").arg(t);
        vehiculos(c, prefijo, kVehiculos);
        auto p = std::make_unique<QProcess>();
        // To files: nothing here reads their pipes while the day runs, and a terminal whose
        // pipe filled would block forever on its next line.
        p->setStandardOutputFile(registros.filePath(QStringLiteral("t%1.out").arg(t)));
        p->setStandardErrorFile(registros.filePath(QStringLiteral("t%1.err").arg(t)));
        p->start(QStringLiteral(ESTACIONADERO_BIN "/terminal_cli"),
                 {base->instalacion(), QStringLiteral("T%1").arg(t), kClave,
                  QStringLiteral("15/03/2024"), QStringLiteral("ciclo"), prefijo,
                  QString::number(kVehiculos), QStringLiteral("4"), QStringLiteral("kill")});
        terminales.push_back(std::move(p));
    }
    // Asked of each process: without an event loop a QProcess learns that its child ended only
    // when waited for, and a terminal would look busy forever.
    const auto facturando = [&] {
        return std::any_of(terminales.begin(), terminales.end(), [](const auto& p) {
            return p->state() != QProcess::NotRunning && !p->waitForFinished(0);
        });
    };
    // One command of the payer or the sender; with `matar`, killed once attached.
    const auto correr = [&](const QStringList& argumentos, bool matar) {
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.setWorkingDirectory(base->instalacion());
        p.start(QStringLiteral(ESTACIONADERO_BIN "/estacionadero-cli"),
                QStringList{QStringLiteral("--instalacion"), base->instalacion(),
                            QStringLiteral("--ahora"), QStringLiteral("15/03/2024 12:00:00"),
                            QStringLiteral("--si")} +
                    argumentos);
        if (matar && p.waitForStarted()) {
            while (p.state() == QProcess::Running &&
                   !c.primera(QStringLiteral("SELECT 1 FROM MON$ATTACHMENTS WHERE "
                                             "MON$REMOTE_PID = ?"),
                              {qlonglong(p.processId())})) {
                QThread::msleep(5);
            }
            p.kill();
        }
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), p.readAllStandardError());
    };
    const auto facturasDiarias = [&] {
        return entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV WHERE TIPO IS DISTINCT "
                                        "FROM 'S'"));
    };
    // After the first rounds, one round of the payer and the sender per new invoice of the
    // billing terminals: they interleave with the exits without crowding them out. Bounded: a
    // terminal that never ends fails the test instead of holding the run.
    constexpr int kVueltasMaximas = 400;
    QElapsedTimer reloj;
    reloj.start();
    const auto aTiempo = [&] { return reloj.elapsed() < 900000; };
    int vuelta = 0;
    qlonglong vistas = -1;
    for (; (facturando() || vuelta < 6) && vuelta < kVueltasMaximas && aTiempo(); ++vuelta) {
        while (vuelta >= 6 && facturando() && facturasDiarias() == vistas && aTiempo()) {
            QThread::msleep(50);
        }
        vistas = facturasDiarias();
        correr({QStringLiteral("pagar-mensualidad"), QStringLiteral("K%1").arg(vuelta % kContratos),
                QStringLiteral("C-%1").arg(vuelta % kContratos), QStringLiteral("--cajero"),
                QStringLiteral("T%1").arg(kFacturadoras + 1), QStringLiteral("--clave"), kClave},
               vuelta % 3 == 2);
        correr({QStringLiteral("enviar-pendientes")}, vuelta % 3 == 1);
    }
    EXPECT_TRUE(aTiempo() && vuelta < kVueltasMaximas) << "the billing terminals never ended";
    for (std::size_t t = 0; t < terminales.size(); ++t) {
        QProcess& p = *terminales[t];
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        QFile errores(registros.filePath(QStringLiteral("t%1.err").arg(t + 1)));
        errores.open(QIODevice::ReadOnly);
        EXPECT_EQ(p.exitCode(), 0) << errores.readAll().toStdString();
    }
    correr({QStringLiteral("enviar-pendientes")}, false);
    const auto [cerrado, porQue] = correr({QStringLiteral("cierre")}, false);
    EXPECT_EQ(cerrado, 0) << porQue.toStdString();

    const qlonglong facturas = entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV"));
    EXPECT_GT(facturas, 0);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(DISTINCT CODPREFIJO || '-' || CONS) FROM "
                                       "HISTOMOV")),
              facturas);
    EXPECT_EQ(c.primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = "
                                       "'GConFactVenFE'"))
                  ->texto(0)
                  .toLongLong(),
              entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV WHERE CODPREFIJO = 'FE'")));
    ventasIgualAFacturas(c);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM VENTAS WHERE CERRADO <> 'S'")), 0);
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV H JOIN MOVIMIENTO M ON "
                                       "M.VERIFI = H.VERIFI")),
              0);
    // Every instalment once, each paid one with its one invoice.
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM CONDET")),
              entero(c, QStringLiteral("SELECT COUNT(DISTINCT CONTRAID || '-' || CONSEC) FROM "
                                       "CONDET")));
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM CONDET WHERE FECHAPAGO IS NOT NULL")),
              entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV WHERE TIPO = 'S' AND "
                                       "TOTAL > 0")));
    // Each invoice sent once, and every one sent got its CUFE.
    for (const auto& [numero, veces] : dian.envios()) {
        EXPECT_EQ(veces, 1) << numero.toStdString();
    }
    EXPECT_EQ(entero(c, QStringLiteral("SELECT COUNT(*) FROM HISTOMOV WHERE CUFE <> ''")),
              static_cast<qlonglong>(dian.aceptadas().size()));
}

} // namespace
