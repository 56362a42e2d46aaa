#include "cash/ArqueoCaja.h"

#include "cash/ArqueoContado.h"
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
    cuadre.reset();
    auto& avisos = global_.avisos();
    const QString codigo = codigoCajero.trimmed().toUpper();
    if (codigo.isEmpty()) {
        avisos.advertencia(QStringLiteral("Debe asignar el Código del Cajero"));
        return Resultado::SinCodigo;
    }
    auto& conexion = global_.conexion();
    dia_ = global_.ajustes().LeerVarios(Ajuste::DiaOperativo);
    const QDate dia = lib::LeerFechaCorta(dia_);
    cajero_ = conexion.consultar(QStringLiteral("SELECT * FROM CAJERO WHERE CODIGO = ?"), {codigo});
    if (cajero_.empty()) {
        avisos.advertencia(QStringLiteral("Código de Cajero ") + codigo +
                           QStringLiteral(" no Existe"));
        return Resultado::NoExiste;
    }
    // The daily invoices count for the cashier who collected them at the exit. Each invoice
    // and instalment to the cent, added up exactly.
    const qlonglong cajeroid = cajero_.front().entero(QStringLiteral("CAJEROID"));
    const auto todos = cobradoPorCajero(conexion, dia);
    const auto propio = todos.find(cajeroid);
    const CobradoCajero cobrado = propio == todos.end() ? CobradoCajero{} : propio->second;
    // A cashier who counted cash is counted even without invoices (a float and instalments).
    if (cobrado.facturas == 0 && !conteo_) {
        avisos.advertencia(QStringLiteral("Código de Cajero ") + codigo +
                           QStringLiteral(" no tiene Movimiento"));
        return Resultado::SinMovimiento;
    }
    diario_ = report::ConjuntoDatos({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                                     QStringLiteral("TOTALV"), QStringLiteral("DESTV")});
    if (cobrado.facturas > 0) {
        diario_.agregar({codigo, cajero_.front().texto(QStringLiteral("NOMBRE")),
                         cobrado.diario.aDouble(), cobrado.rebajas.aDouble()});
    }
    factdiaria = cobrado.diario.aDouble();
    rebajas = cobrado.rebajas.aDouble();
    mensual = cobrado.cuotas.aDouble();
    // A daily invoice's TOTAL is already net of its discount, and an instalment's VALOR too:
    // the discounts are shown, not subtracted again.
    totneto = cobrado.neto().aDouble();
    if (conteo_) {
        cuadre = CuadreCaja{conteo_->base, cobrado.neto(), conteo_->conteo.total()};
        grabarArqueoContado(global_, cajeroid, codigo, dia, *cuadre, conteo_->conteo);
    }
    if (salida_ && global_.sesion().TipoReporte == 0) {
        return imprimirGrafico() ? Resultado::Impreso : Resultado::SinPlantilla;
    }
    return imprimirTexto() ? Resultado::Impreso : Resultado::SinImprimir;
}

bool ArqueoCaja::imprimirTexto() {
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
    escribirContado();
    cierreRecibo(impresion_, global_.reloj(), 1);
    return impresion_.GrabarImpreso(impresion_.TextoImpresion) && impresion_.EnviarImpresora();
}

QStringList lineasPiezas(const ConteoEfectivo& conteo) {
    QStringList lineas;
    for (std::size_t i = 0; i < kDenominaciones; ++i) {
        if (conteo.cantidades[i] == 0) {
            continue;
        }
        const Denominacion& d = denominaciones()[i];
        const QString etiqueta =
            (d.moneda ? QStringLiteral("Mon ") : QStringLiteral("Bil ")) +
            lib::FormatearNumero(static_cast<double>(d.pesos), QStringLiteral("#,##0"))
                .rightJustified(7) +
            QStringLiteral(" x") + QString::number(conteo.cantidades[i]).rightJustified(4);
        lineas << etiqueta + QLatin1Char(' ') + CampoMonto(conteo.subtotal(i));
    }
    return lineas;
}

// The counted cash below the figures: float, expected, one line per denomination counted
// ("Bil  50,000 x   3"), the total counted and the difference.
void ArqueoCaja::escribirContado() {
    if (!cuadre) {
        return;
    }
    impresion_.linea();
    lineaMonto(impresion_, QStringLiteral("Base de Caja    :"), cuadre->base.aDouble());
    lineaMonto(impresion_, QStringLiteral("Esperado        :"), cuadre->esperado().aDouble());
    impresion_.linea();
    for (const QString& l : lineasPiezas(conteo_->conteo)) {
        impresion_.linea(l);
    }
    impresion_.linea(QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('-')));
    lineaMonto(impresion_, QStringLiteral("Contado         :"), cuadre->contado.aDouble());
    lineaMonto(impresion_, etiquetaDiferencia(cuadre->diferencia(), 17),
               magnitud(cuadre->diferencia()).aDouble());
}

bool ArqueoCaja::imprimirGrafico() {
    report::Informe informe;
    if (!informe.cargar(carpetaPrograma_, QStringLiteral("RepFE_ArqueoCaja.fr3"),
                        global_.avisos())) {
        return false;
    }
    informe.datos(QStringLiteral("Datos1"), diario_);
    informe.datos(QStringLiteral("Datos3"), report::ConjuntoDatos::desdeFilas(cajero_));
    informe.datos(QStringLiteral("Contado"), datosContado());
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

// The counted cash for the graphic report: one row with the figures of the text receipt when
// a count was stored, none otherwise (the template's band of the count then prints nothing).
report::ConjuntoDatos ArqueoCaja::datosContado() const {
    report::ConjuntoDatos datos({QStringLiteral("BASE"), QStringLiteral("ESPERADO"),
                                 QStringLiteral("PIEZAS"), QStringLiteral("CONTADO"),
                                 QStringLiteral("RESULTADO"), QStringLiteral("DIFERENCIA")});
    if (cuadre) {
        datos.agregar({cuadre->base.aDouble(), cuadre->esperado().aDouble(),
                       lineasPiezas(conteo_->conteo).join(QLatin1Char('\n')),
                       cuadre->contado.aDouble(), resultadoCuadre(cuadre->diferencia()),
                       magnitud(cuadre->diferencia()).aDouble()});
    }
    return datos;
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
    // The counted cash (empty variables without a count).
    if (n == QLatin1String("vbasecaja")) {
        return cuadre ? QVariant(cuadre->base.aDouble()) : QVariant();
    }
    if (n == QLatin1String("vesperado")) {
        return cuadre ? QVariant(cuadre->esperado().aDouble()) : QVariant();
    }
    if (n == QLatin1String("vcontado")) {
        return cuadre ? QVariant(cuadre->contado.aDouble()) : QVariant();
    }
    if (n == QLatin1String("vdiferencia")) {
        return cuadre ? QVariant(magnitud(cuadre->diferencia()).aDouble()) : QVariant();
    }
    if (n == QLatin1String("vresultado")) {
        return cuadre ? QVariant(resultadoCuadre(cuadre->diferencia())) : QVariant();
    }
    return {};
}

} // namespace est
