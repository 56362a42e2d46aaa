#include "cash/RutaReporte.h"

#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionRaw.h"
#include "parking/ImpresionTexto.h"
#include "report/Pintor.h"
#include "report/SalidaInforme.h"

namespace est {

std::optional<RangoDias> leerRangoDias(Avisos& avisos, const QString& desde, const QString& hasta,
                                       int* campoInvalido) {
    const RangoDias r{lib::LeerFechaCorta(desde.trimmed()), lib::LeerFechaCorta(hasta.trimmed())};
    // An empty mask ("  /  /    ") and a text that is no date are both refused: the queries
    // need two dates.
    if (!r.desde.isValid() || !r.hasta.isValid()) {
        avisos.error(QStringLiteral("Fecha NO válida"));
        if (campoInvalido) {
            *campoInvalido = r.desde.isValid() ? 1 : 0;
        }
        return std::nullopt;
    }
    return r;
}

bool enviarImpresoCrudo(TGlobalPar& global, ImpresionTexto& impresion) {
    const QString impresora = global.ajustes().LeerVarios(Ajuste::PuertoImpresora);
    if (ImprimirRaw(global.avisos(), impresora, impresion.LeerImpreso(impresion.rutaImpreso()))) {
        return true;
    }
    global.avisos().error(
        QStringLiteral("Error de Impresión. Verifique la conexión y el nombre de la Impresora: ") +
        impresora);
    return false;
}

RutaReporte::RutaReporte(TGlobalPar& global, ImpresionTexto& impresion,
                         report::SalidaInforme* salida, QString carpetaPrograma, QString plantilla,
                         Directa directa)
    : global_(global), impresion_(impresion), salida_(salida),
      carpetaPrograma_(std::move(carpetaPrograma)), plantilla_(std::move(plantilla)),
      directa_(directa) {}

ResultadoReporte RutaReporte::imprimir() {
    impresion_.GrabarImpreso(impresion_.TextoImpresion);
    if (!salida_ || global_.sesion().TipoReporte == 1) {
        impresion_.EnviarImpresora();
        return ResultadoReporte::Impreso;
    }
    const auto documento = preparar();
    if (!documento) {
        return ResultadoReporte::SinPlantilla;
    }
    if (!global_.ajustes().get(Ajuste::ImpresionDirecta)) {
        salida_->vistaPrevia(*documento);
        return ResultadoReporte::Impreso;
    }
    if (directa_ == Directa::PlantillaPredeterminada) {
        salida_->imprimir(*documento, false);
        return ResultadoReporte::Impreso;
    }
    return enviarImpresoCrudo(global_, impresion_) ? ResultadoReporte::Impreso
                                                   : ResultadoReporte::ErrorImpresion;
}

bool RutaReporte::exportarPdf(const QString& ruta) {
    const auto operacion = global_.ajustes().operacion();
    const auto documento = preparar();
    return documento && report::exportarPdf(*documento, ruta);
}

std::optional<report::Documento> RutaReporte::preparar() {
    informe_ = report::Informe();
    if (!informe_.cargar(carpetaPrograma_, plantilla_, global_.avisos())) {
        return std::nullopt;
    }
    informe_.variables([this](const QString& nombre) -> QVariant {
        if (nombre.compare(QLatin1String("vcadena"), Qt::CaseInsensitive) == 0) {
            return impresion_.TextoImpresion;
        }
        return extra_ ? extra_(nombre) : QVariant();
    });
    informe_.momento(global_.reloj().ahora());
    return informe_.preparar();
}

} // namespace est
