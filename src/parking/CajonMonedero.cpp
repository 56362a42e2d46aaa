#include "parking/CajonMonedero.h"

#include "core/comun/Avisos.h"
#include "core/db/Texto1252.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/Puertos.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace est {

namespace {
const QString kFteRep = QStringLiteral("FteRep.txt");
constexpr int kPausaSondeo = 300;     // ms between looks for the completion marker
constexpr int kPausaFinal = 500;      // ms for the drawer to open before the program goes on
constexpr int kEsperaPorDefecto = 10; // s
} // namespace

CajonMonedero::CajonMonedero(TGlobalPar& global, const Puertos& puertos, QString carpetaPrograma)
    : esperar([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }), global_(global),
      puertos_(puertos), carpetaPrograma_(std::move(carpetaPrograma)) {}

QString CajonMonedero::rutaUsuario(const QString& archivo) const {
    return QDir(global_.sesion().RutaTemporal).filePath(archivo);
}

void CajonMonedero::borrar(std::initializer_list<const char*> archivos) const {
    for (const char* a : archivos) {
        QFile::remove(rutaUsuario(QLatin1String(a)));
    }
}

// The program of older installations writes these names with either case; on this platform
// both spellings are looked at.
QString CajonMonedero::archivoExistente(std::initializer_list<const char*> nombres) const {
    for (const char* n : nombres) {
        const QString ruta = rutaUsuario(QLatin1String(n));
        if (QFile::exists(ruta)) {
            return ruta;
        }
    }
    return {};
}

bool CajonMonedero::CrearFteRep() {
    const QString ruta = rutaUsuario(kFteRep);
    if (QFile::exists(ruta) && !QFile::remove(ruta)) {
        global_.avisos().advertencia(
            QStringLiteral("No se puede Borrar el Archivo FteRep.txt\nPosiblemente se está "
                           "procesando un Reporte Anterior\nPor Favor espere un momento y vuelva "
                           "a Intentarlo"));
        return false;
    }
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        global_.avisos().advertencia(QStringLiteral("No se pudo Crear el Archivo FteRep.txt"));
        return false;
    }
    return true;
}

void CajonMonedero::EscribirFteRep(int x, int y, const QString& texto) {
    QFile f(rutaUsuario(kFteRep));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write(db::aWindows1252(QStringLiteral("%1,%2,\"%3\"\r\n").arg(x).arg(y).arg(texto)));
    }
}

// Starts RIDAZE without a shell (each argument is passed as is) and waits for its completion
// marker, at most GEsperaCajon seconds. False, after telling the operator, when the program
// cannot start or does not finish in time.
bool CajonMonedero::ejecutarRidaze(int numero, const QString& puerto) {
    // A RIDAZE beside the program wins; installed, the package's helper stands in for it.
    QString programa = QDir(carpetaPrograma_).filePath(QStringLiteral("RIDAZE"));
    const QString instalado =
        QDir(carpetaPrograma_).filePath(QStringLiteral("../lib/estacionadero/abrir-cajon"));
    if (!QFileInfo::exists(programa) && QFileInfo::exists(instalado)) {
        programa = QDir::cleanPath(instalado);
    }
    bool ok = false;
    int segundos = global_.ajustes().LeerVarios(Ajuste::EsperaCajon).trimmed().toInt(&ok);
    if (!ok || segundos <= 0) {
        segundos = kEsperaPorDefecto;
    }
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments({rutaUsuario(kFteRep), QString::number(numero), puerto,
                          QDir(global_.sesion().RutaTemporal).absolutePath()});
    proceso.setWorkingDirectory(global_.sesion().RutaTemporal);
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    proceso.start();
    if (!proceso.waitForStarted()) {
        global_.avisos().advertencia(QStringLiteral("No se pudo ejecutar el programa ") + programa +
                                     QStringLiteral("\nNo se abrió el cajón monedero"));
        return false;
    }
    const QDeadlineTimer limite(segundos * 1000);
    esperar(kPausaSondeo);
    while (archivoExistente({"fin.txt", "Fin.txt"}).isEmpty()) {
        if (limite.hasExpired()) {
            proceso.kill();
            proceso.waitForFinished(1000);
            global_.avisos().advertencia(
                QStringLiteral("El programa RIDAZE no terminó en %1 segundos\nNo se abrió el "
                               "cajón monedero")
                    .arg(segundos));
            return false;
        }
        esperar(kPausaSondeo);
    }
    proceso.waitForFinished(1000);
    return true;
}

void CajonMonedero::AbrirCajon() {
    const Sesion& s = global_.sesion();
    if ((s.PuertoCaja == 1 || s.PuertoCaja == 2) && !s.AperturaCaja.isEmpty()) {
        const QString puerto =
            s.PuertoCaja == 1 ? QStringLiteral("\\COM1") : QStringLiteral("\\COM2");
        if (!CrearFteRep()) {
            return;
        }
        EscribirFteRep(0, 0, s.AperturaCaja);
        borrar({"tempo.txt", "Tempo.txt", "fin.txt", "Fin.txt"});
        if (ejecutarRidaze(lptAbierto_ ? 1 : 0, puerto)) {
            puertos_.copiarArchivo(archivoExistente({"Tempo.txt", "tempo.txt"}), puerto);
        }
    } else if (s.PuertoCaja == 3 && !s.AperturaCaja.isEmpty()) {
        if (!CrearFteRep()) {
            return;
        }
        EscribirFteRep(0, 0, s.AperturaCaja);
        const QString puerto = global_.ajustes().LeerVarios(Ajuste::PuertoImpresora);
        borrar({"fin.txt", "Fin.txt", "tempo.txt", "Tempo.txt"});
        lptAbierto_ = true;
        // The bytes are copied only once RIDAZE has finished writing them.
        if (ejecutarRidaze(1, puerto) && puerto.startsWith(QLatin1Char('\\'))) {
            puertos_.copiarArchivo(archivoExistente({"Tempo.txt", "tempo.txt"}), puerto);
            esperar(kPausaSondeo);
        }
    }
    esperar(kPausaFinal);
}

} // namespace est
