#include "parking/ImpresionTexto.h"

#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/db/Texto1252.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/Puertos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <atomic>

namespace est {

namespace {
const QString kFinLinea = QStringLiteral("\r\n ");
const QString kImpreso = QStringLiteral("Impreso.txt");
constexpr int kAnchoColumna = 23;

QString alinearColumna(const QString& texto) {
    return lib::Derecha(QString(28, QLatin1Char(' ')) + texto, kAnchoColumna);
}
} // namespace

QString ColumnaDinero(double monto) {
    return alinearColumna(QLatin1Char('$') +
                          lib::FormatearNumero(monto, QStringLiteral("##,###,###.00")));
}

QString ColumnaNumero(double valor) {
    return alinearColumna(QString::number(valor, 'g', 15));
}

ImpresionTexto::ImpresionTexto(TGlobalPar& global, const Puertos& puertos, QString carpeta)
    : global_(global), puertos_(puertos), carpeta_(std::move(carpeta)), trabajo_([] {
          static std::atomic<int> trabajos{0};
          return ++trabajos;
      }()) {}

QString ImpresionTexto::rutaImpreso() const {
    // The job's own file: another process of the same folder printing at the same moment
    // writes its own, so a ticket never carries another car's plate.
    return QDir(carpeta_).filePath(
        QStringLiteral("Impreso.%1.%2.txt").arg(QCoreApplication::applicationPid()).arg(trabajo_));
}

ImpresionTexto::~ImpresionTexto() {
    QFile::remove(rutaImpreso());
}

void ImpresionTexto::linea(const QString& texto) {
    TextoImpresion += texto;
    TextoImpresion += kFinLinea;
}

void ImpresionTexto::reservar(qsizetype caracteres) {
    TextoImpresion.reserve(TextoImpresion.size() + caracteres);
}

void ImpresionTexto::EncabezadoTique() {
    TextoImpresion = QStringLiteral(" ");
    auto& ajustes = global_.ajustes();
    const auto operacion = ajustes.operacion(); // the header from one read of VARIOS
    QString nit = ajustes.LeerVarios(Ajuste::Nit);
    const QString digito = ajustes.LeerVarios(Ajuste::DigitoVerificacion);
    if (!digito.isEmpty()) {
        nit += QLatin1Char('-') + digito;
    }
    QStringList lineas = {ajustes.LeerVarios(Ajuste::Empresa),
                          ajustes.LeerVarios(Ajuste::RepresentanteLegal), nit,
                          ajustes.LeerVarios(Ajuste::Telefono)};
    for (const AjusteTexto* l : Ajuste::kEncabezado) {
        lineas.append(ajustes.LeerVarios(*l));
    }
    for (const QString& l : lineas) {
        if (!l.isEmpty()) {
            linea(l);
        }
    }
}

void ImpresionTexto::PieTique() {
    auto& ajustes = global_.ajustes();
    const auto operacion = ajustes.operacion(); // the footer from one read of VARIOS
    for (const AjusteTexto* pie : Ajuste::kPie) {
        const QString l = ajustes.LeerVarios(*pie);
        if (!l.isEmpty()) {
            linea(l);
        }
    }
    if (ajustes.get(Ajuste::RegimenIva) == 1) {
        // The resolution is printed in two lines of at most 39 and 40 characters.
        const QString resolucion = ajustes.LeerVarios(Ajuste::Resolucion).left(80).trimmed();
        for (const QString& parte : {resolucion.mid(0, 39), resolucion.mid(39, 40)}) {
            if (!parte.isEmpty()) {
                linea(parte);
            }
        }
    }
    for (int i = 0; i < 7; ++i) {
        linea();
    }
    // feed and the receipt printer's cut command (ESC i)
    TextoImpresion += QStringLiteral("\r\n\n\n\x1bi");
    GrabarImpreso(TextoImpresion);
}

bool ImpresionTexto::GrabarImpreso(const QString& texto) {
    QFile f(rutaImpreso());
    const QByteArray bytes = db::aWindows1252(texto);
    grabado_ = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(bytes) == bytes.size() && f.flush();
    const QString compartido = QDir(carpeta_).filePath(kImpreso);
    if (!grabado_) {
        const QString motivo = f.errorString();
        f.close();
        // What an earlier receipt left there must not be printed for this one.
        QFile::remove(rutaImpreso());
        QFile::remove(compartido);
        global_.avisos().error(QStringLiteral("No se pudo grabar el archivo Impreso.txt (") +
                               rutaImpreso() + QStringLiteral("): ") + motivo);
        return false;
    }
    // "Impreso.txt" keeps the last receipt of the folder, replaced whole (written aside and
    // renamed into place), for whoever reads it; the printer gets the job's own file.
    QSaveFile ultimo(compartido);
    if (ultimo.open(QIODevice::WriteOnly)) {
        ultimo.write(bytes);
        ultimo.commit();
    }
    return grabado_;
}

bool ImpresionTexto::EnviarImpresora() {
    if (!grabado_) {
        return false; // the failed write was already reported
    }
    auto& ajustes = global_.ajustes();
    const auto operacion = ajustes.operacion();
    const QString puerto = ajustes.get(Ajuste::PuertoImpresora);
    const QString imp = ajustes.get(Ajuste::EnviaImpreso);
    if (imp != QLatin1String("0")) {
        // Printing switched off by the installation: the receipt is written, nothing is due.
        global_.avisos().advertencia(QStringLiteral("No se Puede Imprimir. Opción deshabilitada"));
        return true;
    }
    if (puerto.trimmed().isEmpty()) {
        global_.avisos().advertencia(QStringLiteral("No se Puede Imprimir. Puerto No configurado"));
        return false;
    }
    if (!puertos_.copiarArchivo(rutaImpreso(), puerto)) {
        // An unplugged printer, a missing queue: the receipt is written but did not go out.
        global_.avisos().advertencia(
            QStringLiteral("No se pudo enviar el recibo a la impresora (") + puerto +
            QStringLiteral("). Revise que esté conectada y encendida."));
        return false;
    }
    return true;
}

QString ImpresionTexto::LeerImpreso(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        global_.avisos().advertencia(QStringLiteral("No se pudo Abrir el Archivo Impreso.txt"));
        return {};
    }
    QString resultado;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QByteArray l = lineas[i];
        if (i == lineas.size() - 1 && l.isEmpty()) {
            break; // the text ended with a line break
        }
        if (l.endsWith('\r')) {
            l.chop(1);
        }
        resultado += db::desdeWindows1252(l) + QStringLiteral("\\x0D\\x0A");
    }
    return resultado;
}

} // namespace est
