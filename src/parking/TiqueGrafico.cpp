#include "parking/TiqueGrafico.h"

#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ConsultasImpresion.h"
#include "parking/VariablesEmpresa.h"
#include "report/Informe.h"
#include "report/SalidaInforme.h"

namespace est {

namespace {

// A type billed by the minute: its rate and full-day maximum; empty for the other types.
QString leyendaTarifaMinuto(const db::Fila& tique) {
    if (tique.texto(QStringLiteral("TIPOFACT")).trimmed().toUpper() != QLatin1String("MINUTOS")) {
        return {};
    }
    QString texto = QStringLiteral("Tarifa: ") +
                    lib::Pesos(tique.numero(QStringLiteral("TARIFMINUTO"))) +
                    QStringLiteral(" por minuto");
    if (const double dia = tique.numero(QStringLiteral("TARIFDIA")); dia > 0) {
        texto += QStringLiteral(" - Máximo 24 h: ") + lib::Pesos(dia);
    }
    return texto;
}

} // namespace

bool TiqueGrafico::ImprimirTiqueGrafico(const QString& verifi, const CamposFacturacion& campos) {
    report::Informe informe;
    if (!informe.cargar(carpetaPrograma_, QStringLiteral("RepFE_Tique.fr3"), global_.avisos())) {
        return false;
    }
    const db::Filas filas = consultaTique(global_.conexion(), verifi);
    if (filas.empty()) {
        return false;
    }
    verifi_ = verifi;
    campos_ = campos;
    nomcaj_ = filas.front().texto(QStringLiteral("CODIGO")) + QLatin1Char(' ') +
              filas.front().texto(QStringLiteral("NOMC"));
    tarifaMinuto_ = leyendaTarifaMinuto(filas.front());
    informe.datos(QStringLiteral("Datos"), report::ConjuntoDatos::desdeFilas(filas));
    informe.variables([this](const QString& n) { return ReportGetValue(n); });
    informe.momento(global_.reloj().ahora());
    const report::Documento documento = informe.preparar();
    if (global_.ajustes().LeerVarios(Ajuste::EnviaImpreso) == QLatin1String("1")) {
        salida_.vistaPrevia(documento);
        return true;
    }
    return salida_.imprimir(documento, false);
}

QVariant TiqueGrafico::ReportGetValue(const QString& nombre) const {
    if (QVariant v = variableEmpresa(global_.ajustes(), nombre); v.isValid()) {
        return v;
    }
    const QString n = nombre.toLower();
    if (n == QLatin1String("numtique")) {
        return verifi_;
    }
    if (n == QLatin1String("nomcaj")) {
        return nomcaj_;
    }
    if (n == QLatin1String("tarifaminuto")) {
        return tarifaMinuto_;
    }
    if (n == QLatin1String("fechainifact")) {
        return campos_.fechainifact;
    }
    if (n == QLatin1String("horainifact")) {
        return campos_.horainifact;
    }
    if (n == QLatin1String("fechafinfact")) {
        return campos_.fechafinfact;
    }
    if (n == QLatin1String("horafinfact")) {
        return campos_.horafinfact;
    }
    if (n == QLatin1String("dscto")) {
        return campos_.dscto;
    }
    if (n == QLatin1String("vpagado")) {
        return campos_.vpagado;
    }
    if (n == QLatin1String("vcambio")) {
        return campos_.vcambio;
    }
    if (n == QLatin1String("vvrseradi")) {
        return campos_.vvrseradi;
    }
    return {};
}

} // namespace est
