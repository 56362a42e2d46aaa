#include "ui/parking/TTipoVehi.h"

#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace est::ui {

TTipoVehi::TTipoVehi(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TTipoVehi, catalogoTipoVehi(), padre) {
    setObjectName(QStringLiteral("TTipoVehi"));
    // The types hold the prices: a picker (from the vehicles) only shows them.
    soloLecturaComoSelector();
    agregarTexto(QStringLiteral("CODTIPO"), QStringLiteral("Código"), {}, 2, true);
    agregarTexto(QStringLiteral("DESCRIP"), QStringLiteral("Descripción"),
                 QStringLiteral("DBDescrip"), 20, true);
    // The lot's spaces for the type (empty or 0: no limit). Before the billing type, so that
    // Return on the last rate still posts the row.
    agregarNumero(QStringLiteral("CUPOS"), QStringLiteral("Cupos"), QStringLiteral("DBCupos"), 5);
    CmbFact = agregarLista(
        QStringLiteral("TIPOFACT"), QStringLiteral("Tipo de Facturación"),
        QStringLiteral("CmbFact"),
        {QStringLiteral("Horas"), QStringLiteral("Cuartos"), QStringLiteral("Minutos")});
    agregarNumero(QStringLiteral("TARIFA"), QStringLiteral("Tarifa Hora"),
                  QStringLiteral("DBTarifa"));
    agregarNumero(QStringLiteral("TARIFCUARTA"), QStringLiteral("Tarifa de Cuarto"),
                  QStringLiteral("EdTARIFCUARTA"), 8);
    tarifa2_ = agregarNumero(QStringLiteral("TARIF2CUARTO"), QStringLiteral("Tarifa 2 Cuarto"),
                             QStringLiteral("DBTAR2CUARTO"));
    tarifa3_ = agregarNumero(QStringLiteral("TARIF3CUARTO"), QStringLiteral("Tarifa 3 Cuarto"),
                             QStringLiteral("DBTAR3CUARTO"));
    minutos_ = {agregarNumero(QStringLiteral("TARIFMINUTO"), QStringLiteral("Tarifa Minuto"),
                              QStringLiteral("DBTarifaMinuto")),
                agregarNumero(QStringLiteral("TOPEMINUTO"), QStringLiteral("Tope Legal Minuto"),
                              QStringLiteral("DBTopeMinuto")),
                agregarNumero(QStringLiteral("TARIFDIA"), QStringLiteral("Tarifa Día (24 h)"),
                              QStringLiteral("DBTarifaDia"))};
    connect(CmbFact, &QComboBox::currentIndexChanged, this, [this] { CmbFactChange(); });
    CmbFactChange();
}

bool TTipoVehi::fraccionVisible() const {
    return tarifa2_->isVisibleTo(this);
}

void TTipoVehi::CmbFactChange() {
    const bool visible = CmbFact->currentText() == QLatin1String("Cuartos") &&
                         datos_.global().ajustes().get(Ajuste::FacturaFraccion);
    formulario()->setRowVisible(tarifa2_, visible);
    formulario()->setRowVisible(tarifa3_, visible);
    for (QWidget* w : minutos_) {
        formulario()->setRowVisible(w, CmbFact->currentText() == QLatin1String("Minutos"));
    }
}

bool TTipoVehi::minutosVisible() const {
    return minutos_.front()->isVisibleTo(this);
}

void TTipoVehi::FormShow() {
    elegirCampo(0);
}

void TTipoVehi::alInsertar() {
    CmbFact->setCurrentIndex(CmbFact->findText(QStringLiteral("Cuartos")));
}

} // namespace est::ui
