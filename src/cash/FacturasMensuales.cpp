#include "cash/FacturasMensuales.h"

#include "cash/PagoMensualidad.h"
#include "cash/TextoCaja.h"
#include "core/comun/Lib.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"

namespace est {

FacturasMensualesPendientes::FacturasMensualesPendientes(TGlobalPar& global,
                                                         ImpresionTexto& impresion,
                                                         report::SalidaInforme* salida,
                                                         QString carpetaPrograma)
    : global_(global), impresion_(impresion),
      ruta_(global, impresion, salida, std::move(carpetaPrograma), kPlantilla,
            RutaReporte::Directa::CrudoAlPuerto) {}

ResultadoReporte FacturasMensualesPendientes::imprimir(const QString& placaInicial,
                                                       const QString& placaFinal) {
    const auto operacion = global_.ajustes().operacion(); // the settings of the report, read once
    componer(placaInicial, placaFinal);
    return ruta_.imprimir();
}

int FacturasMensualesPendientes::componer(const QString& placaInicial, const QString& placaFinal) {
    impresion_.EncabezadoTique();
    impresion_.linea();
    int facturas = 0;
    qlonglong anterior = -1;
    // The amount asked is what the payment will charge: the contract's value with its VAT.
    auto& ajustes = global_.ajustes();
    const QString regimen = ajustes.LeerVarios(Ajuste::RegimenIva);
    const QString incluyeIva = ajustes.LeerVarios(Ajuste::PrecioIncluyeIva);
    const double porcentaje =
        regimen == QLatin1String("1") ? ajustes.get(Ajuste::PorcentajeIva) : 0;
    // The unpaid instalments of each contract, earliest first: the first one names the bill.
    global_.conexion().recorrer(
        QStringLiteral("SELECT C.CONTRAID, C.VALOR, VE.PLACA, T.DESCRIP AS TIPO, "
                       "M.DESCRIP AS MARCA, TE.CEDULA, TE.NOMBRE, D.FECHAINI, D.FECHAFIN "
                       "FROM CONTRATO C JOIN VEHICULO VE ON VE.VEHID = C.VEHID "
                       "JOIN CONDET D ON D.CONTRAID = C.CONTRAID "
                       "LEFT JOIN TIPOVEHI T ON T.TIPVEHID = VE.TIPVEHID "
                       "LEFT JOIN MARCA M ON M.MARCAID = VE.MARCAID "
                       "LEFT JOIN TERCEROS TE ON TE.TERID = VE.TERID "
                       "WHERE D.FECHAPAGO IS NULL AND VE.PLACA BETWEEN ? AND ? "
                       "ORDER BY VE.PLACA, C.CONTRAID, D.FECHAINI, D.CONSEC"),
        {placaInicial.trimmed().toUpper(), placaFinal.trimmed().toUpper()}, [&](const db::Fila& f) {
            const qlonglong contrato = f.entero(QStringLiteral("CONTRAID"));
            if (contrato == anterior) {
                return true;
            }
            anterior = contrato;
            ++facturas;
            impresion_.linea(QStringLiteral("     FACTURA DE VENTA  "));
            impresion_.linea();
            impresion_.linea();
            impresion_.linea(QStringLiteral("FECHA INICIO : ") +
                             lib::FechaCorta(f.fecha(QStringLiteral("FECHAINI")).date()));
            impresion_.linea(QStringLiteral("FECHA FINAL  : ") +
                             lib::FechaCorta(f.fecha(QStringLiteral("FECHAFIN")).date()));
            impresion_.linea();
            impresion_.linea();
            impresion_.linea(QStringLiteral("DATOS DEL VEHICULO "));
            impresion_.linea();
            impresion_.linea(QStringLiteral("PLACA       : ") + f.texto(QStringLiteral("PLACA")));
            impresion_.linea(QStringLiteral("DESCRIPCION : ") + f.texto(QStringLiteral("TIPO")) +
                             QLatin1Char(' ') + f.texto(QStringLiteral("MARCA")));
            impresion_.linea(QStringLiteral("CEDULA       : ") + f.texto(QStringLiteral("CEDULA")));
            impresion_.linea(QStringLiteral("NOMBRE       : ") + f.texto(QStringLiteral("NOMBRE")));
            lineaMonto(
                impresion_, QStringLiteral("VALOR A PAGAR:"),
                CalcularMontosMensualidad(Dinero::desdeDouble(f.numero(QStringLiteral("VALOR"))),
                                          regimen, incluyeIva, porcentaje)
                    .total);
            cierreRecibo(impresion_, global_.reloj(), 1);
            impresion_.PieTique();
            return true;
        });
    return facturas;
}

} // namespace est
