#include "parking/SalidaCups.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/TrabajoCups.h"
#include "report/Pintor.h"

#include <QFile>
#include <QTemporaryDir>

namespace est {

SalidaCups::SalidaCups(TGlobalPar& global)
    : SalidaCups(global.avisos(), global.ajustes().LeerVarios(Ajuste::ColaGrafica).trimmed()) {}

bool SalidaCups::imprimir(const report::Documento& documento, bool) {
    const auto cola = buscarCola(cola_);
    if (!cola) {
        avisos_.error(cola_.isEmpty()
                          ? QStringLiteral("No hay impresora predeterminada para las páginas "
                                           "gráficas: configure una en el servidor de impresión "
                                           "o la \"Cola de Páginas Gráficas\" en Parámetros.")
                          : QStringLiteral("No existe la cola de impresión \"%1\".").arg(cola_));
        return false;
    }
    if (cola->raw) {
        avisos_.error(QStringLiteral("La cola \"%1\" es de recibos (RAW) y no imprime páginas "
                                     "gráficas: configure la \"Cola de Páginas Gráficas\" en "
                                     "Parámetros.")
                          .arg(cola->nombre));
        return false;
    }
    // The PDF may carry a customer's invoice: it lives in a private folder only while sent.
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("documento.pdf"));
    QFile pdf(archivo);
    if (!carpeta.isValid() || !report::exportarPdf(documento, archivo) ||
        !pdf.open(QIODevice::ReadOnly)) {
        avisos_.error(QStringLiteral("No se pudo preparar la página para imprimir."));
        return false;
    }
    if (!enviarTrabajoPdf(cola->nombre, documento.titulo, pdf.readAll())) {
        avisos_.error(QStringLiteral("La cola \"%1\" no recibió la página: %2")
                          .arg(cola->nombre, ultimoErrorCups()));
        return false;
    }
    return true;
}

} // namespace est
