// The unattended sending and the portal commands, run as the command-line program against the
// fake services: what it prints, what it leaves on the rows, and its safety beside other
// processes (a killed run, two runs at once) on the Firebird server.
#include "BaseDePrueba.h"
#include "FacturaDePrueba.h"
#include "FelQueAcepta.h"
#include "ServicioFelFalso.h"
#include "ServidorDePrueba.h"
#include "core/acceso/Claves.h"
#include "core/ajustes/Ajustes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <thread>

namespace est::pruebas {
namespace {

struct Salida {
    int codigo;
    QString out, err;
};

class EnviarPendientesCli : public ::testing::Test {
protected:
    // The installation file of a database "servidor:ruta" or a local path.
    void instalar(const QString& base) {
        QFile inf(dir_.filePath(QStringLiteral("BDESTACIONADERO.inf")));
        ASSERT_TRUE(inf.open(QIODevice::WriteOnly));
        const qsizetype dosPuntos = base.indexOf(QLatin1Char(':'));
        if (dosPuntos > 1) {
            inf.write("SERVIDOR=" + base.left(dosPuntos).toLocal8Bit() + "\n");
        }
        inf.write("RUTABD=" + base.mid(dosPuntos > 1 ? dosPuntos + 1 : 0).toLocal8Bit() + "\n");
    }
    // The customer, `n` pending invoices FE 120, 121, ... (ids 1..n) and the settings.
    void sembrar(db::Conexion& c, int n) {
        sembrarCliente(c);
        for (int i = 0; i < n; ++i) {
            Factura f;
            f.id = i + 1;
            f.cons = QString::number(120 + i);
            sembrarFactura(c, f);
        }
        const std::pair<const char*, QString> ajustes[] = {
            {"GNit", QStringLiteral("800111222")},
            {"GDIGVER", QStringLiteral("3")},
            {"GMANEJAFEL", QStringLiteral("S")},
            {"GPefijoFactVen", QStringLiteral("FE")},
            {"GRUTAFEL", dir_.filePath(QStringLiteral("fel"))},
            {"GTIEMPOFEL", QStringLiteral("10")},
            {"GURLFEL", servicio_.direccion()},
        };
        Ajustes almacen(c);
        for (const auto& [clave, valor] : ajustes) {
            almacen.GrabarVarios(*Ajuste::buscar(QLatin1String(clave)), valor);
        }
    }
    QProcess* iniciar(const QStringList& argumentos) {
        auto* p = new QProcess;
        procesos_.emplace_back(p);
        p->setWorkingDirectory(dir_.path());
        p->setStandardInputFile(QProcess::nullDevice());
        p->start(QStringLiteral(ESTACIONADERO_BIN "/estacionadero-cli"), argumentos);
        return p;
    }
    Salida correr(const QStringList& argumentos) {
        QProcess* p = iniciar(argumentos);
        p->waitForFinished(120000);
        return {p->exitCode(), QString::fromUtf8(p->readAllStandardOutput()),
                QString::fromUtf8(p->readAllStandardError())};
    }
    // Every invoice marked sent carries the CUFE the service accepted for it.
    static void soloLoAceptado(db::Conexion& c, const FelQueAcepta& dian) {
        const auto aceptadas = dian.aceptadas();
        for (const db::Fila& f :
             c.consultar(QStringLiteral("SELECT CONS, CUFE FROM HISTOMOV WHERE CUFE <> ''"))) {
            SCOPED_TRACE(f.texto(0).toStdString());
            const auto aceptada = aceptadas.find(f.texto(0));
            if (aceptada == aceptadas.end()) {
                ADD_FAILURE() << "marked sent, never accepted";
                continue;
            }
            EXPECT_EQ(f.texto(1), aceptada->second);
        }
    }
    static int conCufe(db::Conexion& c) {
        return int(c.primera(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV WHERE CUFE <> ''"))
                       ->valor(0)
                       .toLongLong());
    }

    QTemporaryDir dir_;
    ServicioFelFalso servicio_;
    std::vector<std::unique_ptr<QProcess>> procesos_;
};

TEST_F(EnviarPendientesCli, UnaLineaPorFacturaYCodigoDeSalida) {
    const QString base = dir_.filePath(QStringLiteral("est.fdb"));
    {
        auto c = crearBaseNueva(base);
        sembrar(*c, 3);
    }
    instalar(base);
    auto dian = std::make_unique<FelQueAcepta>(servicio_, std::set<QString>{"121"});
    Salida r = correr({QStringLiteral("enviar-pendientes")});
    EXPECT_EQ(r.codigo, 1) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("FE-120\tENVIADA\tDocumento aceptado\n"
                                    "FE-121\tRECHAZADA\tRechazo FAD06 factura 121\n"
                                    "FE-122\tENVIADA\tDocumento aceptado\n"));

    // The refused one alone goes again; the others are never sent twice.
    dian = std::make_unique<FelQueAcepta>(servicio_);
    r = correr({QStringLiteral("enviar-pendientes"), QStringLiteral("--desde"),
                QStringLiteral("01/03/2024"), QStringLiteral("--hasta"),
                QStringLiteral("15/03/2024")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("FE-121\tENVIADA\tDocumento aceptado\n"));
    EXPECT_EQ(dian->envios(), (std::map<QString, int>{{"121", 1}}));

    EXPECT_EQ(correr({QStringLiteral("enviar-pendientes"), QStringLiteral("--desde"),
                      QStringLiteral("31/02/2024")})
                  .codigo,
              2);

    // Nothing reachable: every invoice stays pending and says why.
    {
        auto c = db::Conexion::abrir(loginDePrueba(base));
        c->ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = NULL WHERE HMOVID = 3"));
        Ajustes(*c).GrabarVarios(Ajuste::DireccionFel, QStringLiteral("https://127.0.0.1:1"));
    }
    r = correr({QStringLiteral("enviar-pendientes")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out, QStringLiteral("FE-122\tPENDIENTE\tInconvenientes al conectar con el API, "
                                    "Revisa las Rutas !!!\n"));
}

TEST_F(EnviarPendientesCli, MatarloEnMedioDeLaSerieNoMarcaLoQueNoSeAcepto) {
    auto base = BaseEnServidor::crear(QStringLiteral("pendientes-kill"));
    if (!base) {
        GTEST_SKIP() << "ESTACIONADERO_SERVIDOR_FB no está definido";
    }
    sembrar(base->conexion(), 16);
    instalar(base->ruta());
    FelQueAcepta dian(servicio_);
    // Killed at several moments of the second invoice of each run: right after its CUFE was
    // given, while its PDF is being made, while it is sent, right after the service accepted.
    const std::pair<std::string, int> momentos[] = {
        {"/FEL/GetCufe", 0},     {"/FEL/GetCufe", 10},          {"/FEL/GetCufe", 25},
        {"/FEL/GetCufe", 40},    {"/FEL/GetCufe", 60},          {"/FEL/GetCufe", 90},
        {"/FEL/GetCufe", 150},   {"/FEL/CreateTransaction", 0}, {"/FEL/SendJsonFel", 0},
        {"/FEL/SendJsonFel", 20}};
    for (const auto& [ruta, espera] : momentos) {
        SCOPED_TRACE(ruta + " +" + std::to_string(espera) + " ms");
        const db::Filas pendientes = base->conexion().consultar(QStringLiteral(
            "SELECT CONS FROM HISTOMOV WHERE CUFE IS NULL OR CUFE = '' ORDER BY HMOVID"));
        if (pendientes.size() < 2u) {
            ADD_FAILURE() << pendientes.size() << " pending: no second invoice to kill at";
            break; // every later moment needs the same
        }
        const QString objetivo = pendientes[1].texto(0);
        std::atomic<bool> llego{false};
        dian.alRecibir([&, ruta = ruta](const std::string& r, const QString& numero) {
            if (r == ruta && numero == objetivo) {
                llego = true;
            }
        });
        QProcess* p = iniciar({QStringLiteral("enviar-pendientes")});
        if (!p->waitForStarted()) {
            ADD_FAILURE() << "did not start";
            dian.alRecibir({});
            continue;
        }
        for (int i = 0; i < 6000 && !llego && p->state() == QProcess::Running; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(llego) << p->readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(espera));
        ::kill(pid_t(p->processId()), SIGKILL);
        p->waitForFinished();
        dian.alRecibir({});
        soloLoAceptado(base->conexion(), dian);
    }
    // A later run sends what is left, nothing sent stays marked otherwise, and every invoice
    // reached the service's sending once: one killed after the service received it was asked
    // about, not sent again.
    const Salida r = correr({QStringLiteral("enviar-pendientes")});
    EXPECT_EQ(r.codigo, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(conCufe(base->conexion()), 16);
    soloLoAceptado(base->conexion(), dian);
    for (const auto& [numero, veces] : dian.envios()) {
        EXPECT_EQ(veces, 1) << numero.toStdString();
    }
    EXPECT_FALSE(dian.consultas().empty());
    EXPECT_EQ(
        base->conexion().primera(QStringLiteral("SELECT COUNT(*) FROM FELINTENTO"))->entero(0), 0);
}

TEST_F(EnviarPendientesCli, DosALaVezEnvianCadaFacturaUnaVez) {
    auto base = BaseEnServidor::crear(QStringLiteral("pendientes-dos"));
    if (!base) {
        GTEST_SKIP() << "ESTACIONADERO_SERVIDOR_FB no está definido";
    }
    constexpr int kFacturas = 16;
    sembrar(base->conexion(), kFacturas);
    instalar(base->ruta());
    FelQueAcepta dian(servicio_);
    QProcess* a = iniciar({QStringLiteral("enviar-pendientes")});
    QProcess* b = iniciar({QStringLiteral("enviar-pendientes")});
    for (QProcess* p : {a, b}) {
        SCOPED_TRACE(p == a ? "first" : "second");
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QString salidas =
        QString::fromUtf8(a->readAllStandardOutput() + b->readAllStandardOutput());
    EXPECT_EQ(salidas.count(QStringLiteral("\tENVIADA\t")), kFacturas) << salidas.toStdString();
    const auto envios = dian.envios();
    EXPECT_EQ(int(envios.size()), kFacturas);
    for (const auto& [numero, veces] : envios) {
        SCOPED_TRACE(numero.toStdString());
        EXPECT_EQ(veces, 1);
    }
    EXPECT_EQ(conCufe(base->conexion()), kFacturas);
    soloLoAceptado(base->conexion(), dian);
}

// The portal commands sign the cashier in and use that cashier's portal data; the report of
// pending invoices is written as PDF.
TEST_F(EnviarPendientesCli, ComandosDelPortalYReporte) {
    QString certificado, llave;
    ASSERT_TRUE(crearCertificado(dir_.path(), &certificado, &llave));
    ServicioFelFalso portal(certificado, llave);
    const QString base = dir_.filePath(QStringLiteral("est.fdb"));
    {
        auto c = crearBaseNueva(base);
        sembrar(*c, 2);
        c->ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = 'cufe-1' WHERE HMOVID = 1"));
        c->ejecutar(QStringLiteral("UPDATE CAJERO SET PASS = ?, EMPRESAPORTAL = 'EMP', "
                                   "USERPORTAL = 'ana', PASSPORTAL = 'x&y', TOKENPORTAL = 't' "
                                   "WHERE CAJEROID = 81"),
                    {claves::hash(QStringLiteral("CLAVE1"))});
        Ajustes ajustes(*c);
        ajustes.GrabarVarios(Ajuste::DireccionPortal, portal.direccion());
        ajustes.GrabarVarios(Ajuste::CertificadoFel, certificado);
    }
    instalar(base);
    portal.responder("/api/Tercero/Crear", R"({"status":"OK"})");
    portal.responder("/api/Ventas/Crear", R"({"status":"OK","results":"ok","pedidoID":"5"})");

    Salida r = correr({QStringLiteral("subir-tercero"), QStringLiteral("88123456"),
                       QStringLiteral("--cajero"), QStringLiteral("c1"), QStringLiteral("--clave"),
                       QStringLiteral("mala")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Contraseña Incorrecta")));
    EXPECT_TRUE(portal.peticiones().empty());

    r = correr({QStringLiteral("subir-tercero"), QStringLiteral("88123456"),
                QStringLiteral("--cajero"), QStringLiteral("c1"), QStringLiteral("--clave"),
                QStringLiteral("clave1")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("88123456\tOK\t\n"));
    ASSERT_EQ(portal.peticiones().size(), 1u);
    EXPECT_EQ(portal.peticiones()[0].param("password"), "x&y");
    // Nothing of the credentials is printed.
    EXPECT_FALSE(r.out.contains(QStringLiteral("x&y")) || r.err.contains(QStringLiteral("x&y")));

    r = correr({QStringLiteral("subir-terceros"), QStringLiteral("--cajero"), QStringLiteral("c1"),
                QStringLiteral("--clave"), QStringLiteral("clave1")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("222222222222\tOK\t\n")); // the walk-in customer was left

    r = correr({QStringLiteral("subir-venta"), QStringLiteral("1"), QStringLiteral("--cajero"),
                QStringLiteral("c1"), QStringLiteral("--clave"), QStringLiteral("clave1")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("FE-120\tOK\tok\n"));
    EXPECT_EQ(portal.peticiones().back().param("kardexId"), "5");

    const QString pdf = dir_.filePath(QStringLiteral("pendientes.pdf"));
    r = correr({QStringLiteral("reporte"), QStringLiteral("fel-pendiente"),
                QStringLiteral("--desde"), QStringLiteral("01/03/2024"), QStringLiteral("--hasta"),
                QStringLiteral("31/03/2024"), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.read(4), QByteArray("%PDF"));
}

} // namespace
} // namespace est::pruebas
