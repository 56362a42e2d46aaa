#include "ServidorDePrueba.h"

#include "BaseDePrueba.h"
#include "core/esquema/CreacionBase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace est::pruebas {

std::unique_ptr<BaseEnServidor> BaseEnServidor::crear(const QString& nombre) {
    const QString servidor = qEnvironmentVariable("ESTACIONADERO_SERVIDOR_FB");
    if (servidor.isEmpty()) {
        return nullptr;
    }
    auto b = std::make_unique<BaseEnServidor>();
    b->parametros_ = loginDePrueba(
        servidor +
        QStringLiteral("/%1-%2.fdb").arg(nombre).arg(QCoreApplication::applicationPid()));
    b->conexion_ = crearBaseDatos(b->parametros_, kClaveAdmin);
    return b;
}

QString BaseEnServidor::instalacion() {
    if (!instalacion_) {
        instalacion_ = std::make_unique<QTemporaryDir>();
        QFile inf(instalacion_->filePath(QStringLiteral("BDESTACIONADERO.inf")));
        if (inf.open(QIODevice::WriteOnly)) {
            inf.write("RUTABD=" + parametros_.baseDatos.toLocal8Bit() + "\n");
        }
    }
    return instalacion_->path();
}

BaseEnServidor::~BaseEnServidor() {
    try {
        conexion_->eliminarBase();
    } catch (const db::ErrorBD&) {
        // left behind on the server's test folder
    }
}

namespace {

std::vector<std::unique_ptr<QProcess>> arrancar(const QString& programa,
                                                const std::vector<QStringList>& argumentos) {
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (const auto& a : argumentos) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ESTACIONADERO_BIN) + QLatin1Char('/') + programa, a);
        procesos.push_back(std::move(p));
    }
    return procesos;
}

std::vector<QByteArray> esperarTodos(std::vector<std::unique_ptr<QProcess>>& procesos) {
    std::vector<QByteArray> salidas;
    for (auto& p : procesos) {
        EXPECT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        salidas.push_back(p->readAllStandardOutput());
    }
    return salidas;
}

} // namespace

std::vector<QByteArray> BaseEnServidor::enParalelo(const QString& programa,
                                                   const std::vector<QStringList>& argumentos) {
    auto procesos = arrancar(programa, argumentos);
    return esperarTodos(procesos);
}

std::vector<QByteArray>
BaseEnServidor::enParaleloALaPar(const QString& programa,
                                 const std::vector<QStringList>& argumentos) {
    auto procesos = arrancar(programa, argumentos);
    for (auto& p : procesos) {
        // Each waits for its own "listo"; one that ends first is reported by esperarTodos.
        p->waitForStarted();
        while (!p->canReadLine() && p->state() != QProcess::NotRunning) {
            p->waitForReadyRead(600000);
        }
        p->readLine();
    }
    for (auto& p : procesos) {
        p->write("\n");
        p->closeWriteChannel();
    }
    return esperarTodos(procesos);
}

} // namespace est::pruebas
