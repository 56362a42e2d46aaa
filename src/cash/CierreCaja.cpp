#include "cash/CierreCaja.h"

#include "cash/ArqueoContado.h"
#include "cash/TextoCaja.h"
#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/db/Reintento.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"
#include "parking/VariablesEmpresa.h"
#include "report/Informe.h"
#include "report/SalidaInforme.h"

namespace est {

namespace {

const QString kFacturasDiarias =
    QStringLiteral("FROM HISTOMOV H JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                   "WHERE V.FECHAVEN = ? AND (H.TIPO <> 'S' OR H.TIPO IS NULL)");
// A daily invoice is listed with its series ("FE-00012", "00-3" for a stay billed at 0): the
// numbers of two series may be equal.
const QString kNumeroConSerie =
    QStringLiteral("CASE WHEN COALESCE(H.CODPREFIJO, '') = '' THEN H.CONS "
                   "ELSE H.CODPREFIJO || '-' || H.CONS END AS NUMERO");

// "number : value : kind" with the value as its shortest decimal text.
void escribirLista(ImpresionTexto& impresion, const db::Filas& filas) {
    impresion.linea(QStringLiteral("Nº FACTURA  VALOR"));
    for (const db::Fila& f : filas) {
        impresion.linea(f.texto(QStringLiteral("NUMERO")) + QStringLiteral(" : ") +
                        QString::number(f.numero(QStringLiteral("VALOR")), 'g', 15) +
                        QStringLiteral(" : ") + f.texto(QStringLiteral("CLASE")));
    }
}

} // namespace

CierreCaja::CierreCaja(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
                       QString carpetaPrograma)
    : global_(global), impresion_(impresion), salida_(salida),
      carpetaPrograma_(std::move(carpetaPrograma)) {}

void CierreCaja::buscarDiaPendiente() {
    const auto f = global_.conexion().primera(
        QStringLiteral("SELECT MIN(FECHAVEN) FROM VENTAS WHERE CERRADO = 'N'"));
    fechaPendiente.clear();
    if (f && f->valor(0).isValid()) {
        fechaPendiente = lib::FechaCorta(f->valor(0).toDateTime().date());
    }
}

QString CierreCaja::mensajePendiente() const {
    return hayPendiente() ? QStringLiteral(" Pendiente Cierre del  ") + fechaPendiente
                          : QStringLiteral(" No hay Cierre Pendiente ");
}

CierreCaja::Resultado CierreCaja::cerrarDiaPendiente() {
    if (!hayPendiente()) {
        return Resultado::SinPendiente;
    }
    const QDate dia = lib::LeerFechaCorta(fechaPendiente);
    auto& avisos = global_.avisos();
    if (global_.conexion().primera(
            QStringLiteral("SELECT FIRST 1 M.MOVID FROM MOVIMIENTO M "
                           "JOIN VEHICULO V ON V.VEHID = M.VEHID "
                           "JOIN TIPOVEHI T ON T.TIPVEHID = V.TIPVEHID "
                           "JOIN CAJERO C ON C.CAJEROID = M.CAJEROID "
                           "WHERE M.FECHAINI IS NOT NULL AND M.FECHAINI >= ?"),
            {dia})) {
        avisos.informacion(QStringLiteral("Existen Vehiculos dentro del estacionadero. "));
    }
    if (!avisos.confirmar(
            QStringLiteral("Una vez se haya hecho el Cierre no se podrá Facturar más en esta "
                           "Caja. \rEstá seguro de hacer el cierre de caja?"),
            {}, Respuesta::No)) {
        return Resultado::Cancelado;
    }
    submen = ivamen = totmen = dctos = netomen = 0;
    if (!cerrarDia(dia)) {
        avisos.informacion(QStringLiteral("El Cierre del dia ") + fechaPendiente +
                           QStringLiteral(" ya fue hecho en otra terminal"));
        return Resultado::CerradoPorOtro;
    }
    // The receipt and the graphic page read their settings once, after the day is closed
    // (the closing moves the operating day).
    const auto operacion = global_.ajustes().operacion();
    componerTexto(dia);
    const bool grafico = salida_ && global_.sesion().TipoReporte == 0;
    if (grafico && !imprimirGrafico()) {
        return Resultado::SinPlantilla;
    }
    cierreRecibo(impresion_, global_.reloj(), 1);
    // The text copy is kept beside a graphic page; without one the receipt is the printout.
    // A receipt that was not written is not sent either (EnviarImpresora says false).
    impresion_.GrabarImpreso(impresion_.TextoImpresion);
    if (!grafico && !impresion_.EnviarImpresora()) {
        return Resultado::SinImprimir;
    }
    return Resultado::Cerrado;
}

// Closing the day, moving the operating day and the audit line commit together. The row is
// closed only while still open, so of two terminals closing the same day at once the second
// one finds it closed (after its lock wait ends in a conflict and the retry) and writes nothing.
bool CierreCaja::cerrarDia(const QDate& dia) {
    return db::reintentarEnConflicto([&] {
        auto t = global_.conexion().iniciar();
        if (t.ejecutar(QStringLiteral("UPDATE VENTAS SET CERRADO = 'S' "
                                      "WHERE FECHAVEN = ? AND CERRADO = 'N'"),
                       {dia}) == 0) {
            return false;
        }
        const QString siguiente = lib::FechaCorta(dia.addDays(1));
        Ajustes::grabar(t, Ajuste::DiaOperativo.d, siguiente);
        global_.sesion().AuditoriaActiva = true;
        global_.auditoria().Auditar(t, {},
                                    QStringLiteral("Cierre de Caja del dia ") + fechaPendiente);
        t.confirmar();
        global_.sesion().DiaOperativo = siguiente;
        return true;
    });
}

void CierreCaja::componerTexto(const QDate& dia) {
    auto& conexion = global_.conexion();
    const QString p = global_.ajustes().LeerVarios(Ajuste::PorcentajeIva);
    cajeros_ = cajerosCierre(conexion, dia);
    totales_ = totalesDia(conexion, dia);
    rango = rangoFacturas(conexion, dia, global_.ajustes().LeerVarios(Ajuste::PrefijoFactura));

    impresion_.EncabezadoTique();
    impresion_.linea();
    impresion_.linea(QStringLiteral("     CIERRE DIARIO DEL ") + fechaPendiente);
    impresion_.linea();
    impresion_.linea();
    for (const CajeroCierre& c : cajeros_) {
        // Monthly figures come from the instalments paid, not from the monthly invoices.
        escribirCajero(impresion_, c.codigo, c.nombre);
        escribirBloqueCajero(impresion_, p, QStringLiteral("    IVA ADIC ") + p + QLatin1Char(':'),
                             c.diario, c.mensual);
        netomen = c.neto.aDouble();
        submen = c.mensual.base.aDouble();
        ivamen = c.mensual.iva.aDouble();
        totmen = c.mensual.total.aDouble();
        dctos = c.mensual.descuentos.aDouble();
    }
    escribirTotalesDia(impresion_, p, QStringLiteral("TOT.ADI IVA ") + p + QStringLiteral(" :"),
                       totales_, rango);
    escribirCuadresDelDia(impresion_, conexion, dia);
    impresion_.linea();
    listarFacturas(dia);
}

void CierreCaja::listarFacturas(const QDate& dia) {
    auto& conexion = global_.conexion();
    if (conDetalle) {
        // an instalment's invoice takes the billing prefix, as the day's range counts it
        const QString prefijo = global_.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed();
        const QString serieMensual = prefijo.isEmpty() ? QString() : prefijo + QLatin1Char('-');
        escribirLista(impresion_,
                      conexion.consultar(
                          QStringLiteral("SELECT ") + kNumeroConSerie +
                              QStringLiteral(", H.TOTAL AS VALOR, 'FD' AS CLASE ") +
                              kFacturasDiarias +
                              QStringLiteral(" UNION ALL SELECT CAST(? AS VARCHAR(10)) || NUMFACT, "
                                             "VALOR, 'FM' FROM CONDET WHERE FECHAPAGO = ? "
                                             "ORDER BY 1"),
                          {dia, serieMensual, dia}));
    }
    if (soloFacturasEnCero) {
        escribirLista(impresion_, facturasEnCero(dia));
    }
}

db::Filas CierreCaja::facturasEnCero(const QDate& dia) {
    return global_.conexion().consultar(
        QStringLiteral("SELECT ") + kNumeroConSerie +
            QStringLiteral(", H.TOTAL AS VALOR, H.HORAINI, H.HORAFIN, 'FD' AS CLASE ") +
            kFacturasDiarias + QStringLiteral(" AND H.TOTAL = 0 ORDER BY 1"),
        {dia});
}

DatosCierreGrafico CierreCaja::datosGrafico() const {
    return datosCierreGrafico(cajeros_, totales_);
}

bool CierreCaja::imprimirGrafico() {
    report::Informe informe;
    if (!informe.cargar(carpetaPrograma_, QStringLiteral("RepFE_CierreCaja.fr3"),
                        global_.avisos())) {
        return false;
    }
    const QDate dia = lib::LeerFechaCorta(fechaPendiente);
    DatosCierreGrafico datos = datosGrafico();
    informe.datos(QStringLiteral("Datos1"), std::move(datos.cajeros));
    informe.datos(QStringLiteral("Datos4"), std::move(datos.mensualidades));
    informe.relacionar(QStringLiteral("Datos4"), QStringLiteral("CODIGO"), QStringLiteral("Datos1"),
                       QStringLiteral("CODIGO"));
    informe.datos(QStringLiteral("Datos2"), std::move(datos.totales));
    // Without "Mostrar Solo Facturas en Cero" the list is empty, even with the detail checked:
    // the detail then shows only inside vresumen.
    informe.datos(QStringLiteral("Datos3"),
                  soloFacturasEnCero
                      ? report::ConjuntoDatos::desdeFilas(facturasEnCero(dia))
                      : report::ConjuntoDatos({QStringLiteral("NUMERO"), QStringLiteral("VALOR"),
                                               QStringLiteral("HORAINI"), QStringLiteral("HORAFIN"),
                                               QStringLiteral("CLASE")}));
    informe.variables([this](const QString& n) { return valorInforme(n); });
    informe.momento(global_.reloj().ahora());
    const report::Documento documento = informe.preparar();
    if (global_.ajustes().get(Ajuste::ImpresionDirecta)) {
        salida_->imprimir(documento, false);
    } else {
        salida_->vistaPrevia(documento);
    }
    return true;
}

QVariant CierreCaja::valorInforme(const QString& nombre) const {
    if (QVariant v = variableEmpresa(global_.ajustes(), nombre); v.isValid()) {
        return v;
    }
    const QString n = nombre.toLower();
    if (n == QLatin1String("fecierre")) {
        return QStringLiteral("CIERRE DIARIO DEL ") + fechaPendiente;
    }
    if (n == QLatin1String("submen")) {
        return submen;
    }
    if (n == QLatin1String("ivamen")) {
        return ivamen;
    }
    if (n == QLatin1String("totmen")) {
        return totmen;
    }
    if (n == QLatin1String("dctos")) {
        return dctos;
    }
    if (n == QLatin1String("netomen")) {
        return netomen;
    }
    if (n == QLatin1String("elab")) {
        return momentoElaborado(global_.reloj());
    }
    if (n == QLatin1String("valmin")) {
        return rango.desde;
    }
    if (n == QLatin1String("valmax")) {
        return rango.hasta;
    }
    if (n == QLatin1String("factcero")) {
        return soloFacturasEnCero ? QStringLiteral("S") : QStringLiteral("N");
    }
    if (n == QLatin1String("vresumen")) {
        return impresion_.TextoImpresion;
    }
    return {};
}

} // namespace est
