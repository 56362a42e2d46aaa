#include "parking/SalidaCups.h"

#include "parking/TrabajoCups.h"
#include "report/Pintor.h"

#include <QFile>
#include <QTemporaryDir>

namespace est {

bool SalidaCups::imprimir(const report::Documento& documento, bool) {
    const QString cola = cola_.isEmpty() ? impresoraPredeterminada() : cola_;
    if (cola.isEmpty()) {
        return false;
    }
    // The PDF may carry a customer's invoice: it lives in a private folder only while sent.
    QTemporaryDir carpeta;
    if (!carpeta.isValid()) {
        return false;
    }
    const QString archivo = carpeta.filePath(QStringLiteral("documento.pdf"));
    if (!report::exportarPdf(documento, archivo)) {
        return false;
    }
    QFile pdf(archivo);
    if (!pdf.open(QIODevice::ReadOnly)) {
        return false;
    }
    return enviarTrabajoPdf(cola, documento.titulo, pdf.readAll());
}

} // namespace est
