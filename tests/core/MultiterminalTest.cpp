#include "BaseDePrueba.h"
#include "CreacionBase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>

using namespace est;

// Four terminals take 250 invoice numbers each from one prefix on a Firebird server: 1,000
// distinct consecutive numbers. ESTACIONADERO_SERVIDOR_FB names a folder on the server
// ("127.0.0.1:/var/lib/estacionadero-pruebas"); without it the test is skipped.
TEST(Multiterminal, CuatroTerminalesNoRepitenFactura) {
    const QString servidor = qEnvironmentVariable("ESTACIONADERO_SERVIDOR_FB");
    if (servidor.isEmpty()) {
        GTEST_SKIP() << "sin servidor Firebird (ESTACIONADERO_SERVIDOR_FB)";
    }
    const QString base =
        servidor + QStringLiteral("/multiterminal-%1.fdb").arg(QCoreApplication::applicationPid());
    {
        db::ParametrosConexion p;
        p.baseDatos = base;
        p.usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
        p.clave = qEnvironmentVariable("ISC_PASSWORD");
        auto c = crearBaseDatos(p, pruebas::kClaveAdmin);
        c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                    {QStringLiteral("GPefijoFactVen"), QStringLiteral("MT")});
    }
    std::vector<std::unique_ptr<QProcess>> terminales;
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ESTACIONADERO_BIN) + QStringLiteral("/tomar_numeros"),
                 {base, QStringLiteral("250")});
        terminales.push_back(std::move(p));
    }
    QSet<int> numeros;
    int lineas = 0;
    for (auto& p : terminales) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            if (!l.isEmpty()) {
                numeros.insert(l.toInt());
                ++lineas;
            }
        }
    }
    EXPECT_EQ(lineas, 1000);
    EXPECT_EQ(numeros.size(), 1000);
    for (int n = 1; n <= 1000; ++n) {
        EXPECT_TRUE(numeros.contains(n)) << n;
    }
    db::ParametrosConexion p;
    p.baseDatos = base;
    p.usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    p.clave = qEnvironmentVariable("ISC_PASSWORD");
    auto c = db::Conexion::abrir(p);
    EXPECT_EQ(c->primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = ?"),
                         {QStringLiteral("GConFactVenMT")})
                  ->texto(0),
              QStringLiteral("01000"));
    c->eliminarBase();
}
