#include "cash/ReimpresionCierre.h"

#include "cash/ArqueoContado.h"
#include "cash/RutaReporte.h"

#include "cash/ConsultasCierre.h"
#include "cash/TextoCaja.h"
#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"
#include "report/Informe.h"
#include "report/SalidaInforme.h"

namespace est {

ReimpresionCierre::ReimpresionCierre(TGlobalPar& global, ImpresionTexto& impresion,
                                     report::SalidaInforme* salida, QString carpetaPrograma)
    : global_(global), impresion_(impresion), salida_(salida),
      carpetaPrograma_(std::move(carpetaPrograma)) {}

ReimpresionCierre::Resultado ReimpresionCierre::imprimir(const QString& fechaTecleada) {
    const auto operacion = global_.ajustes().operacion(); // the settings of the reprint, read once
    impresion_.EncabezadoTique();
    impresion_.linea();
    const QString fecha = fechaTecleada.trimmed();
    // An empty mask ("  /  /    ") and a text that is no date are both refused here: the
    // queries need a date.
    if (!lib::LeerFechaCorta(fecha).isValid()) {
        global_.avisos().error(QStringLiteral("Fecha NO válida"));
        return Resultado::FechaInvalida;
    }
    componerTexto(fecha);
    impresion_.GrabarImpreso(impresion_.TextoImpresion);
    if (salida_ && global_.sesion().TipoReporte == 0) {
        return imprimirGrafico();
    }
    // false too when the receipt could not be written
    return impresion_.EnviarImpresora() ? Resultado::Impreso : Resultado::ErrorImpresion;
}

void ReimpresionCierre::componerTexto(const QString& fecha) {
    auto& conexion = global_.conexion();
    const QDate dia = lib::LeerFechaCorta(fecha);
    const QString p = global_.ajustes().LeerVarios(Ajuste::PorcentajeIva);
    const RangoFacturas rango =
        rangoFacturas(conexion, dia, global_.ajustes().LeerVarios(Ajuste::PrefijoFactura));
    const auto filas = facturasPorCajero(conexion, dia, OrdenCajeros::PorId);

    impresion_.linea(QStringLiteral("     CIERRE DIARIO DEL ") + fecha);
    impresion_.linea();
    impresion_.linea();
    for (const FilasCajero& g : agruparPorCajero(filas)) {
        // From the day's monthly-payment invoices, not from the instalments.
        escribirCajero(impresion_, g.cajero->codigo, g.cajero->nombre);
        escribirBloqueCajero(impresion_, p,
                             QStringLiteral("    IVA ") + p + QStringLiteral(" ADI :"), g.diario,
                             g.facturasMensuales());
    }
    escribirTotalesDia(impresion_, p, QStringLiteral("TOTAL IVA ") + p + QStringLiteral(" AD:"),
                       totalesDia(conexion, dia), rango);
    escribirCuadresDelDia(impresion_, conexion, dia);
    cierreRecibo(impresion_, global_.reloj(), 2);
}

ReimpresionCierre::Resultado ReimpresionCierre::imprimirGrafico() {
    report::Informe informe;
    if (!informe.cargar(carpetaPrograma_, QStringLiteral("RepFE_ReimpCierre.fr3"),
                        global_.avisos())) {
        return Resultado::SinPlantilla;
    }
    if (global_.ajustes().get(Ajuste::ImpresionDirecta)) {
        // Printed as the receipt's own bytes on the named printer.
        return enviarImpresoCrudo(global_, impresion_) ? Resultado::Impreso
                                                       : Resultado::ErrorImpresion;
    }
    informe.variables([this](const QString& n) { return valorInforme(n); });
    informe.momento(global_.reloj().ahora());
    salida_->vistaPrevia(informe.preparar());
    return Resultado::Impreso;
}

QVariant ReimpresionCierre::valorInforme(const QString& nombre) const {
    if (nombre.compare(QLatin1String("vcadena"), Qt::CaseInsensitive) == 0) {
        return impresion_.TextoImpresion;
    }
    return {};
}

} // namespace est
