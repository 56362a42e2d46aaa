#include "report/Informe.h"

#include "core/comun/Avisos.h"
#include "report/LectorPlantilla.h"
#include "report/Pintor.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlantillas)

namespace est::report {

QString ubicarPlantilla(const QString& carpetaPrograma, const QString& archivo) {
    const QDir programa(carpetaPrograma);
    // Installed, the program is in PREFIX/bin and its templates in PREFIX/share/estacionadero.
    const QDir instalada(programa.filePath(QStringLiteral("../share/estacionadero/plantillas")));
    for (const QString& ruta : {programa.filePath(QStringLiteral("Especificos/") + archivo),
                                programa.filePath(archivo), instalada.filePath(archivo)}) {
        if (QFileInfo(ruta).isFile()) {
            return ruta;
        }
    }
    return {};
}

bool Informe::cargar(const QString& carpetaPrograma, const QString& archivo, Avisos& avisos) {
    const QString ruta = ubicarPlantilla(carpetaPrograma, archivo);
    if (ruta.isEmpty()) {
        avisos.advertencia(QStringLiteral("No se encuentra el Archivo ") + archivo);
        return false;
    }
    try {
        cargarArchivo(ruta);
    } catch (const ErrorPlantilla& e) {
        avisos.error(e.texto());
        return false;
    }
    return true;
}

void Informe::cargarArchivo(const QString& ruta) {
    plantilla_ = leerPlantilla(ruta);
    if (titulo_.isEmpty()) {
        titulo_ = QFileInfo(ruta).completeBaseName();
    }
}

void Informe::datos(const QString& nombre, ConjuntoDatos conjunto) {
    datos_.insert(nombre.toLower(), std::move(conjunto));
}

void Informe::relacionar(const QString& detalle, const QString& campoDetalle,
                         const QString& maestro, const QString& campoMaestro) {
    relaciones_.insert(detalle.toLower(), {campoDetalle, maestro, campoMaestro});
}

Documento Informe::preparar() {
    avisos_.clear();
    EntradaMaquetado e;
    e.plantilla = &plantilla_;
    e.datos = &datos_;
    e.relaciones = &relaciones_;
    e.variables = variables_;
    e.momento = momento_;
    Documento d = maquetar(e, &avisos_);
    d.titulo = titulo_;
    for (const QString& a : std::as_const(avisos_)) {
        qCInfo(lcPlantillas) << plantilla_.archivo << a;
    }
    return d;
}

bool Informe::exportarPdf(const QString& archivo) {
    return report::exportarPdf(preparar(), archivo);
}

} // namespace est::report
