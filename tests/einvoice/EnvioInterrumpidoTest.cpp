#include "BaseDePrueba.h"
#include "FacturaDePrueba.h"
#include "ServicioFelFalso.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace est::pruebas {
namespace {

const std::string kCufe = "9f1c2ab0e7";

// The sending of the command line killed (SIGKILL) at each step against the fake service: when
// a request arrives, or a while after the CUFE was handed out (the PDF is being made). Whatever
// the moment, the row carries a CUFE only when the service's acceptance reached the program.
TEST(EnvioInterrumpido, SoloTieneCufeLaFacturaAceptada) {
    ServicioFelFalso servicio;
    ASSERT_TRUE(servicio.activo());
    servicio.responder("/FEL/GetDate", "2024-03-15T17:40:05");
    servicio.responder("/FEL/GetCufe", kCufe);
    servicio.responder("/FEL/CreateTransaction", "120");
    servicio.responder("/FEL/SendJsonFel",
                       R"({"success":true,"contenido":"ok","cufe":")" + kCufe +
                           R"(","fechatransaccion":"2024-03-15T17:40:09","estado":"EXITOSA"})");
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("est.fdb"));
    {
        auto c = crearBaseNueva(base);
        sembrarCliente(*c);
        sembrarFactura(*c, {});
        for (const auto& [clave, valor] :
             {std::pair{QStringLiteral("GNit"), QStringLiteral("800111222")},
              std::pair{QStringLiteral("GDIGVER"), QStringLiteral("3")},
              std::pair{QStringLiteral("GMANEJAFEL"), QStringLiteral("S")},
              std::pair{QStringLiteral("GRUTAFEL"), dir.filePath(QStringLiteral("fel"))},
              std::pair{QStringLiteral("GTIEMPOFEL"), QStringLiteral("10")},
              std::pair{QStringLiteral("GURLFEL"), servicio.direccion()}}) {
            c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                        {clave, valor});
        }
    }
    QFile inf(dir.filePath(QStringLiteral("BDESTACIONADERO.inf")));
    ASSERT_TRUE(inf.open(QIODevice::WriteOnly));
    inf.write("RUTABD=" + base.toLocal8Bit() + "\n");
    inf.close();

    struct Corte {
        std::string ruta;
        int milisegundos; // after the request arrived; -1: right then
    };
    std::vector<Corte> cortes = {{"/FEL/GetDate", -1},
                                 {"/FEL/GetCufe", -1},
                                 {"/FEL/CreateTransaction", -1},
                                 {"/FEL/SendJsonFel", -1}};
    for (int ms : {20, 60, 120, 250, 500, 900}) {
        cortes.push_back({"/FEL/GetCufe", ms}); // while the PDF is made
    }
    cortes.push_back({"", -1}); // not killed: accepted

    for (const Corte& corte : cortes) {
        SCOPED_TRACE(corte.ruta + " +" + std::to_string(corte.milisegundos));
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        cli.setStandardInputFile(QProcess::nullDevice());
        std::atomic<qint64> pid{0};
        if (!corte.ruta.empty()) {
            servicio.alRecibir(corte.ruta, [&pid, ms = corte.milisegundos] {
                const auto matar = [p = pid.load()] { ::kill(static_cast<pid_t>(p), SIGKILL); };
                if (ms < 0) {
                    matar();
                } else {
                    std::thread([matar, ms] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                        matar();
                    }).detach();
                }
            });
        }
        const auto envios = [&servicio] {
            const auto p = servicio.peticiones();
            return std::count_if(p.begin(), p.end(),
                                 [](const auto& x) { return x.ruta == "/FEL/SendJsonFel"; });
        };
        const auto enviosAntes = envios();
        cli.start(QStringLiteral(ESTACIONADERO_BIN) + QStringLiteral("/estacionadero-cli"),
                  {QStringLiteral("enviar-fel"), QStringLiteral("81")});
        if (!cli.waitForStarted()) {
            ADD_FAILURE() << "did not start";
            servicio.alRecibir(corte.ruta, {});
            continue;
        }
        pid = cli.processId();
        if (!cli.waitForFinished(60000)) {
            ADD_FAILURE() << "still running after 60 s";
            cli.kill();
            cli.waitForFinished();
        }
        servicio.alRecibir(corte.ruta, {});
        const bool terminado = cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;

        db::ParametrosConexion p;
        p.baseDatos = base;
        auto c = db::Conexion::abrir(p);
        const auto fila =
            c->primera(QStringLiteral("SELECT CUFE, ESTADODIAN FROM HISTOMOV WHERE HMOVID = 81"));
        // A kill that lands after the acceptance reached the program (a late one on a fast
        // machine) may leave the accepted CUFE: what must never be seen is a CUFE the service
        // did not accept in this round.
        const bool aceptada = envios() > enviosAntes;
        if (terminado) {
            EXPECT_EQ(fila->texto(0), QString::fromStdString(kCufe));
            EXPECT_EQ(fila->texto(1), QStringLiteral("EXITOSA"));
        } else if (fila->valor(0).isValid()) {
            EXPECT_TRUE(aceptada) << fila->texto(0).toStdString();
            EXPECT_EQ(fila->texto(1), QStringLiteral("EXITOSA"));
        }
        c->ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = NULL, ESTADODIAN = NULL, "
                                   "MENSAJEFE = NULL, FECHAHORAENVIO = NULL"));
    }
}

} // namespace
} // namespace est::pruebas
