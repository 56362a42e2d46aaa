#include "ui/einvoice/TEnviarFactElectronicaEstacionadero.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Bitacora.h"
#include "core/comun/Constancias.h"
#include "ui/core/Anuncio.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/RequisitosFel.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/EnvioPendientes.h"
#include "einvoice/PendientesFel.h"
#include "einvoice/TGlobalFEL.h"

#include <QLineEdit>
#include <QPushButton>

namespace est::ui {

TEnviarFactElectronicaEstacionadero::TEnviarFactElectronicaEstacionadero(
    TGlobalPar& global, TGlobalFEL& fel, std::function<void()> despues, QWidget* padre)
    : FormularioRango(QStringLiteral("Facturacion Electronica"), QStringLiteral("Filtrar por "),
                      padre),
      global_(global), fel_(fel), despues_(std::move(despues)) {
    setObjectName(QStringLiteral("TEnviarFactElectronicaEstacionadero"));
    const QDate hoy = global_.reloj().hoy();
    Edfechaini = fecha(QStringLiteral("Edfechaini"), QStringLiteral("Fecha Inicial"),
                       lib::PrimerDiaMes(hoy.month(), hoy.year()));
    Edfechafin = fecha(QStringLiteral("Edfechafin"), QStringLiteral("Fecha Final"),
                       lib::UltimoDiaMes(hoy.month(), hoy.year()));
    EdNumIni = texto(QStringLiteral("EdNumIni"), QStringLiteral("Número Inicial"), {});
    EdNumfin =
        texto(QStringLiteral("EdNumfin"), QStringLiteral("Número Final"), QStringLiteral("ZZ"));
    BtnEnviar = boton(QStringLiteral("BtnEnviar"), QStringLiteral("&Enviar"));
    Btncancelar = boton(QStringLiteral("Btncancelar"), QStringLiteral("&Cancelar"));
    connect(BtnEnviar, &QPushButton::clicked, this,
            &TEnviarFactElectronicaEstacionadero::BtnEnviarClick);
    connect(Btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    orden({Edfechaini, Edfechafin, EdNumIni, EdNumfin}, BtnEnviar);
}

void TEnviarFactElectronicaEstacionadero::showEvent(QShowEvent* e) {
    FormularioRango::showEvent(e);
    Edfechaini->setFocus();
}

void TEnviarFactElectronicaEstacionadero::BtnEnviarClick() {
    const QDate desde = fechaDe(Edfechaini);
    const QDate hasta = fechaDe(Edfechafin);
    if (!desde.isValid() || !hasta.isValid()) {
        global_.avisos().advertencia(QStringLiteral("Debe Seleccionar Rango de Fechas !!!"));
        return;
    }
    try {
        if (const auto falta = faltaParaFacturaElectronica(global_.ajustes())) {
            global_.avisos().advertencia(*falta); // one message, not one failure per invoice
            return;
        }
        const auto facturas =
            FacturasPorEnviar(global_, desde, hasta, EdNumIni->text(), EdNumfin->text());
        if (facturas.empty()) {
            return;
        }
        anunciar(constanciaEnvio(EnviarSerie(global_, fel_, facturas)));
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
    }
    try {
        if (despues_) {
            despues_();
        }
    } catch (...) {
        // refreshing the history and hiding the progress window never fail the series
        bitacora::excepcion(QStringLiteral("Tras el envío de la serie"));
    }
    raise();
    activateWindow();
}

} // namespace est::ui
