#pragma once

#include <QString>
#include <optional>

namespace est {

class Ajustes;

// Where an owner sets up electronic invoicing, as the messages name it.
inline const QString kLugarConfiguracionFel =
    QStringLiteral("Archivo > Configuración > Generales, página \"Facturación Electrónica\"");

// What electronic invoicing lacks before anything can be sent, said in one sentence that names
// the missing setting and where it is set; nothing when the service can be tried. Takes the
// values themselves so that the parameters window checks what is typed and a sending what is
// stored.
std::optional<QString> faltaParaFacturaElectronica(const QString& direccionServicio,
                                                   const QString& archivoCertificados);
// The same for the stored settings.
std::optional<QString> faltaParaFacturaElectronica(Ajustes& ajustes);

} // namespace est
