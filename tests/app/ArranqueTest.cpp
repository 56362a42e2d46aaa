// The window program as the operator starts it, on a database that holds a day in use: it
// starts, every enabled menu item opens its window (the guarded ones with their passwords), and
// it ends on its own with status 0, or promptly and in order on SIGTERM or SIGINT.
#include "BaseDePrueba.h"
#include "DiaDePrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

using namespace est;

namespace {

class ArranqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta_.isValid());
        const QString base = carpeta_.filePath(QStringLiteral("estacionadero.fdb"));
        {
            // Today's day in use: the program reads the real clock, so the operating day is
            // today and billing opens without the different-day question.
            RelojFijo reloj(QDateTime(QDate::currentDate(), QTime(7, 0)));
            pruebas::AvisosGrabados avisos;
            TGlobalPar global(pruebas::crearBaseNueva(base), avisos, reloj);
            pruebas::sembrarDia(global, reloj, QDate::currentDate());
        } // detached: the program attaches alone to the embedded database
        QFile inf(carpeta_.filePath(QStringLiteral("BDESTACIONADERO.inf")));
        ASSERT_TRUE(inf.open(QIODevice::WriteOnly));
        inf.write("RUTABD=" + base.toLocal8Bit() + "\n");
    }

    void iniciar(const QString& recorrido) {
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("ESTACIONADERO_CLAVE_ADMIN"), pruebas::kClaveAdmin);
        entorno.insert(QStringLiteral("ESTACIONADERO_CAJERO"), pruebas::kCajeroDia);
        entorno.insert(QStringLiteral("ESTACIONADERO_CLAVE"), pruebas::kClaveCajeroDia);
        programa_.setProcessEnvironment(entorno);
        programa_.setWorkingDirectory(carpeta_.path());
        programa_.start(QStringLiteral(ESTACIONADERO_BIN "/estacionadero"), {recorrido});
        ASSERT_TRUE(programa_.waitForStarted());
    }

    // Waits until the program writes `linea`; everything written is kept in salida_.
    bool esperarLinea(const QString& linea, int ms) {
        QElapsedTimer reloj;
        reloj.start();
        while (!salida_.split(QLatin1Char('\n')).contains(linea)) {
            if (reloj.elapsed() > ms || programa_.state() == QProcess::NotRunning) {
                return false;
            }
            programa_.waitForReadyRead(200);
            salida_ += QString::fromUtf8(programa_.readAllStandardOutput());
        }
        return true;
    }

    QTemporaryDir carpeta_;
    QProcess programa_;
    QString salida_;
};

// The tour also presses Return on every visible button of each window it opens, with the
// button focused: each one is pressed, and every window marks its focused button.
TEST_F(ArranqueTest, RecorreElMenuYTerminaSolo) {
    iniciar(QStringLiteral("--recorrido=intro"));
    ASSERT_TRUE(programa_.waitForFinished(180000));
    salida_ += QString::fromUtf8(programa_.readAllStandardOutput());
    const QString errores = QString::fromUtf8(programa_.readAllStandardError());
    EXPECT_EQ(programa_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa_.exitCode(), 0) << errores.toStdString();
    const QStringList lineas = salida_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lineas.contains(QStringLiteral("recorrido terminado"))) << salida_.toStdString();

    // Every item opened a window.
    QString item;
    QStringList abiertas;
    QMap<QString, QStringList> ventanasDe;
    for (const QString& l : lineas) {
        // With the right passwords and a day in order nothing warns (a refused password would).
        EXPECT_FALSE(l.startsWith(QLatin1String("error: ")) ||
                     l.startsWith(QLatin1String("advertencia: ")))
            << l.toStdString();
        if (l.startsWith(QLatin1String("menu: "))) {
            item = l.mid(6);
            ventanasDe[item];
        } else if (l.startsWith(QLatin1String("ventana: "))) {
            ventanasDe[item].append(l.mid(9));
        }
    }
    for (auto i = ventanasDe.cbegin(); i != ventanasDe.cend(); ++i) {
        EXPECT_FALSE(i.value().isEmpty()) << "nada abrió " << i.key().toStdString();
    }
    QStringList pulsados;
    for (const QString& l : lineas) {
        EXPECT_FALSE(l.startsWith(QLatin1String("intro falla: ")) ||
                     l.startsWith(QLatin1String("foco sin marca: ")))
            << l.toStdString();
        if (l.startsWith(QLatin1String("intro: "))) {
            pulsados << l.mid(7);
        }
    }
    // Among them the buttons of the windows where only Space used to work.
    for (const char* boton :
         {"TEnviarFactElectronicaEstacionadero/BtnEnviar", "TRepFactElectronica/Btnimprimir",
          "TTercerosPortal/BtnAceptar", "Tfacturar/BtnCancelar", "TParametros/BtnAceptar"}) {
        EXPECT_TRUE(pulsados.contains(QLatin1String(boton))) << boton;
    }
    // The guarded items passed their password dialogs (the window after them opened), and the
    // history of the day opened at start-up is the one the menu shows.
    const std::pair<const char*, const char*> esperadas[] = {
        {"Movimiento de Vehículos", "TMovimiento"},
        {"Cajeros", "TCajeros"},
        {"Usuarios", "TUsuarios"},
        {"Terceros", "TTerceros"},
        {"Facturación Diaria", "Tfacturar"},
        {"Mov. Historico", "THistorico"},
    };
    for (const auto& [menu, ventana] : esperadas) {
        EXPECT_TRUE(ventanasDe.value(QString::fromUtf8(menu)).contains(QLatin1String(ventana)))
            << menu << ": " << ventanasDe.value(QString::fromUtf8(menu)).join(u',').toStdString();
    }
}

// SIGTERM (logout, shutdown, a service stop) once the program is up with its windows, and
// SIGINT in the middle of the tour while windows open and close: the program ends within
// 3 seconds, with the status of a program ended by that signal.
TEST_F(ArranqueTest, SenalTerminaEnOrdenYPronto) {
    struct Caso {
        int senal;
        const char* recorrido;
        const char* esperar;
    };
    for (const Caso& c : {Caso{SIGTERM, "--recorrido=esperar", "recorrido terminado"},
                          Caso{SIGINT, "--recorrido=esperar", "menu: Cajeros"}}) {
        SCOPED_TRACE(c.senal);
        salida_.clear();
        iniciar(QLatin1String(c.recorrido));
        EXPECT_TRUE(esperarLinea(QLatin1String(c.esperar), 120000)) << salida_.toStdString();
        QElapsedTimer reloj;
        reloj.start();
        ::kill(static_cast<pid_t>(programa_.processId()), c.senal);
        if (!programa_.waitForFinished(10000)) {
            ADD_FAILURE() << "still running 10 s after the signal";
            programa_.kill(); // the next case starts its own program
            programa_.waitForFinished();
            continue;
        }
        EXPECT_LT(reloj.elapsed(), 3000);
        EXPECT_EQ(programa_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa_.exitCode(), 128 + c.senal)
            << programa_.readAllStandardError().toStdString();
    }
}

// Help, version and bad usage are answered before any window, on a terminal without a
// display: help and version on stdout with status 0, bad usage on stderr with status 2.
TEST(OpcionesVentanas, AyudaVersionYMalUsoSinPantalla) {
    const struct {
        QStringList argumentos;
        int codigo;
        const char* salida; // start of stdout ("" when nothing is written there)
        const char* error;  // start of stderr ("" when nothing is written there)
    } casos[] = {
        {{QStringLiteral("--help")}, 0, "Uso: estacionadero ", ""},
        {{QStringLiteral("-h")}, 0, "Uso: estacionadero ", ""},
        {{QStringLiteral("--version")}, 0, "estacionadero ", ""},
        {{QStringLiteral("--crear-si-falta"), QStringLiteral("--help")}, 0, "Uso:", ""},
        {{QStringLiteral("--nada")}, 2, "", "Opción no válida: --nada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        QProcess p;
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("DISPLAY"));
        entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
        entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(ESTACIONADERO_BIN "/estacionadero"), c.argumentos);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.codigo);
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        const QString error = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(*c.salida ? salida.startsWith(QString::fromUtf8(c.salida)) : salida.isEmpty())
            << salida.toStdString();
        EXPECT_TRUE(*c.error ? error.startsWith(QString::fromUtf8(c.error)) : error.isEmpty())
            << error.toStdString();
    }
}

} // namespace
