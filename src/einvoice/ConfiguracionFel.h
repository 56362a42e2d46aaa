#pragma once

#include <QString>

namespace est {

class Ajustes;

// The settings of electronic invoicing, kept in VARIOS like every other setting so that all
// terminals share them (docs/facturacion-electronica.md).
struct ConfiguracionFel {
    QString direccionServicio; // GURLFEL: "https://host[:port]" of the invoicing service
    int segundosEspera = 60;   // GTIEMPOFEL: a request unanswered this long is a failure
    QString archivoCA;         // GCAFEL: extra trusted CA certificates (PEM), optional
    QString carpeta;           // GRUTAFEL: saved document, PDF and QR pictures
    QString catalogoDian;      // GURLDIAN: DIAN catalogue address the QR points to

    // `carpetaTrabajo` is the installation's folder: its "tempo" sub-folder is the default.
    static ConfiguracionFel leer(Ajustes& ajustes, const QString& carpetaTrabajo);
};

inline const QString kCatalogoDianPublico = QStringLiteral("https://catalogo-vpfe.dian.gov.co/");

} // namespace est
