#include "ui/einvoice/TRepFactElectronica.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/ReporteFelPendiente.h"
#include "report/Informe.h"
#include "report/SalidaInforme.h"

#include <QLineEdit>
#include <QPushButton>

namespace est::ui {

TRepFactElectronica::TRepFactElectronica(TGlobalPar& global, report::SalidaInforme& salida,
                                         QString carpetaPrograma, QWidget* padre)
    : FormularioRango(QStringLiteral("FEL Pendiente"), QStringLiteral("Rango a imprimir "), padre),
      global_(global), salida_(salida), carpetaPrograma_(std::move(carpetaPrograma)) {
    setObjectName(QStringLiteral("TRepFactElectronica"));
    const QDate hoy = global_.reloj().hoy();
    Edfechaini = fecha(QStringLiteral("Edfechaini"), QStringLiteral("Fecha Inicial"),
                       lib::PrimerDiaMes(hoy.month(), hoy.year()));
    EdFechafin = fecha(QStringLiteral("EdFechafin"), QStringLiteral("Fecha Final"),
                       lib::UltimoDiaMes(hoy.month(), hoy.year()));
    EdCodPrefijoIni =
        texto(QStringLiteral("EdCodPrefijoIni"), QStringLiteral("Factura Inicial"), {});
    EdNumeroIni = texto(QStringLiteral("EdNumeroIni"), QStringLiteral("   Número"), {});
    EdCodPrefijoFin = texto(QStringLiteral("EdCodPrefijoFin"), QStringLiteral("Factura Final"),
                            QStringLiteral("ZZ"));
    EdNumeroFin =
        texto(QStringLiteral("EdNumeroFin"), QStringLiteral("   Número"), QStringLiteral("ZZ"));
    Btnimprimir = boton(QStringLiteral("Btnimprimir"), QStringLiteral("&Imprimir"));
    Btncancelar = boton(QStringLiteral("Btncancelar"), QStringLiteral("&Cancelar"));
    connect(Btnimprimir, &QPushButton::clicked, this, &TRepFactElectronica::BtnimprimirClick);
    connect(Btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    orden({Edfechaini, EdFechafin, EdCodPrefijoIni, EdNumeroIni, EdCodPrefijoFin, EdNumeroFin},
          Btnimprimir);
}

void TRepFactElectronica::showEvent(QShowEvent* e) {
    FormularioRango::showEvent(e);
    Edfechaini->setFocus();
}

void TRepFactElectronica::BtnimprimirClick() {
    RangoReporteFel r;
    r.desde = fechaDe(Edfechaini);
    r.hasta = fechaDe(EdFechafin);
    for (const QLineEdit* campo : {Edfechaini, EdFechafin}) {
        if (!fechaDe(campo).isValid()) {
            global_.avisos().error(QLatin1Char('\'') + campo->text() +
                                   QStringLiteral("' no es una fecha válida"));
            return;
        }
    }
    r.prefijoInicial = EdCodPrefijoIni->text();
    r.prefijoFinal = EdCodPrefijoFin->text();
    r.numeroInicial = EdNumeroIni->text();
    r.numeroFinal = EdNumeroFin->text();
    try {
        report::Informe informe;
        if (PrepararReporteFelPendiente(informe, global_, carpetaPrograma_, r)) {
            salida_.vistaPrevia(informe.preparar());
        }
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
    }
    raise();
    activateWindow();
}

} // namespace est::ui
