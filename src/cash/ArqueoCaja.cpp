#include "cash/ArqueoCaja.h"

#include "cash/ConsultasCierre.h"
#include "cash/TextoCaja.h"
#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"
#include "parking/VariablesEmpresa.h"
#include "report/Informe.h"
#include "report/SalidaInforme.h"

namespace est {

ArqueoCaja::ArqueoCaja(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
                       QString carpetaPrograma)
    : global_(global), impresion_(impresion), salida_(salida),
      carpetaPrograma_(std::move(carpetaPrograma)) {}

ArqueoCaja::Resultado ArqueoCaja::imprimir(const QString& codigoCajero) {
    const auto operacion = global_.ajustes().operacion(); // the settings of the count, read once
    factdiaria = rebajas = mensual = totneto = 0;
    auto& avisos = global_.avisos();
    const QString codigo = codigoCajero.trimmed().toUpper();
    if (codigo.isEmpty()) {
        avisos.advertencia(QStringLiteral("Debe asignar el Código del Cajero"));
        return Resultado::SinCodigo;
    }
    auto& conexion = global_.conexion();
    dia_ = global_.ajustes().LeerVarios(Ajuste::DiaOperativo);
    const QDate dia = lib::LeerFechaCorta(dia_);
    // The daily invoices count for the cashier who collected them at the exit. Each invoice
    // and instalment to the cent, added up exactly.
    Dinero diaria, descuentos, cuotas;
    QString nombre;
    bool conMovimiento = false;
    conexion.recorrer(QStringLiteral("SELECT C.NOMBRE, H.TOTAL, H.DESCU FROM HISTOMOV H "
                                     "JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                                     "JOIN CAJERO C ON C.CAJEROID = H.CAJEROSID "
                                     "WHERE V.FECHAVEN = ? AND C.CODIGO = ?"),
                      {dia, codigo}, [&](const db::Fila& f) {
                          nombre = f.texto(0);
                          diaria += Dinero::desdeDouble(f.numero(1));
                          descuentos += Dinero::desdeDouble(f.numero(2));
                          conMovimiento = true;
                          return true;
                      });
    conexion.recorrer(QStringLiteral("SELECT D.VALOR FROM CONDET D JOIN CAJERO C ON C.CAJEROID = "
                                     "D.CAJEROID WHERE D.FECHAPAGO = ? AND C.CODIGO = ?"),
                      {dia, codigo}, [&](const db::Fila& f) {
                          cuotas += Dinero::desdeDouble(f.numero(0));
                          return true;
                      });
    cajero_ = conexion.consultar(QStringLiteral("SELECT * FROM CAJERO WHERE CODIGO = ?"), {codigo});
    if (cajero_.empty()) {
        avisos.advertencia(QStringLiteral("Código de Cajero ") + codigo +
                           QStringLiteral(" no Existe"));
        return Resultado::NoExiste;
    }
    if (!conMovimiento) {
        avisos.advertencia(QStringLiteral("Código de Cajero ") + codigo +
                           QStringLiteral(" no tiene Movimiento"));
        return Resultado::SinMovimiento;
    }
    diario_ = report::ConjuntoDatos({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                                     QStringLiteral("TOTALV"), QStringLiteral("DESTV")});
    diario_.agregar({codigo, nombre, diaria.aDouble(), descuentos.aDouble()});
    factdiaria = diaria.aDouble();
    rebajas = descuentos.aDouble();
    mensual = cuotas.aDouble();
    // A daily invoice's TOTAL is already net of its discount, and an instalment's VALOR too:
    // the discounts are shown, not subtracted again.
    totneto = (diaria + cuotas).aDouble();
    if (salida_ && global_.sesion().TipoReporte == 0) {
        return imprimirGrafico() ? Resultado::Impreso : Resultado::SinPlantilla;
    }
    imprimirTexto();
    return Resultado::Impreso;
}

void ArqueoCaja::imprimirTexto() {
    const db::Fila& c = cajero_.front();
    impresion_.EncabezadoTique();
    impresion_.linea();
    impresion_.linea(QStringLiteral("     ARQUEO DE CAJA DEL ") + dia_);
    impresion_.linea();
    impresion_.linea();
    escribirCajero(impresion_, c.texto(QStringLiteral("CODIGO")),
                   c.texto(QStringLiteral("NOMBRE")));
    lineaMonto(impresion_, QStringLiteral("Fact.Diaria     :"), factdiaria);
    lineaMonto(impresion_, QStringLiteral("Fact.Mensual    :"), mensual);
    lineaMonto(impresion_, QStringLiteral("Total Rebajas   :"), rebajas);
    impresion_.linea(QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('-')));
    lineaMonto(impresion_, QStringLiteral("Total Neto      :"), totneto);
    cierreRecibo(impresion_, global_.reloj(), 1);
    impresion_.GrabarImpreso(impresion_.TextoImpresion);
    impresion_.EnviarImpresora();
}

bool ArqueoCaja::imprimirGrafico() {
    report::Informe informe;
    if (!informe.cargar(carpetaPrograma_, QStringLiteral("RepFE_ArqueoCaja.fr3"),
                        global_.avisos())) {
        return false;
    }
    informe.datos(QStringLiteral("Datos1"), diario_);
    informe.datos(QStringLiteral("Datos3"), report::ConjuntoDatos::desdeFilas(cajero_));
    informe.variables([this](const QString& n) { return valorInforme(n); });
    informe.momento(global_.reloj().ahora());
    const report::Documento documento = informe.preparar();
    const bool directa = global_.ajustes().LeerVarios(Ajuste::EnviaImpreso) == QLatin1String("0") &&
                         global_.ajustes().get(Ajuste::ImpresionDirecta);
    if (directa) {
        salida_->imprimir(documento, false);
    } else {
        salida_->vistaPrevia(documento);
    }
    return true;
}

QVariant ArqueoCaja::valorInforme(const QString& nombre) const {
    if (QVariant v = variableEmpresa(global_.ajustes(), nombre); v.isValid()) {
        return v;
    }
    const QString n = nombre.toLower();
    if (n == QLatin1String("titarqueo")) {
        return QStringLiteral("ARQUEO DE CAJA DEL ") + dia_;
    }
    if (n == QLatin1String("factdiaria")) {
        return factdiaria;
    }
    if (n == QLatin1String("factmen") || n == QLatin1String("mensual")) {
        return mensual;
    }
    if (n == QLatin1String("rebajas")) {
        return rebajas;
    }
    if (n == QLatin1String("totneto")) {
        return totneto;
    }
    if (n == QLatin1String("elab")) {
        return momentoElaborado(global_.reloj());
    }
    return {};
}

} // namespace est
