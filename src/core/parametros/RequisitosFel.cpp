#include "core/parametros/RequisitosFel.h"

#include "core/ajustes/Ajustes.h"

#include <QFileInfo>

namespace est {

std::optional<QString> faltaParaFacturaElectronica(const QString& direccionServicio,
                                                   const QString& archivoCertificados) {
    if (direccionServicio.trimmed().isEmpty()) {
        return QStringLiteral("Falta la dirección del servicio de facturación electrónica "
                              "(GURLFEL). Escríbala en ") +
               kLugarConfiguracionFel + QLatin1Char('.');
    }
    const QString ca = archivoCertificados.trimmed();
    if (!ca.isEmpty() && !QFileInfo(ca).isFile()) {
        return QStringLiteral("No existe el archivo de certificados del servicio de facturación "
                              "electrónica (GCAFEL): ") +
               ca + QStringLiteral(". Corríjalo en ") + kLugarConfiguracionFel + QLatin1Char('.');
    }
    return std::nullopt;
}

std::optional<QString> faltaParaFacturaElectronica(Ajustes& ajustes) {
    const auto operacion = ajustes.operacion();
    return faltaParaFacturaElectronica(ajustes.LeerVarios(Ajuste::DireccionFel),
                                       ajustes.LeerVarios(Ajuste::CertificadoFel));
}

} // namespace est
