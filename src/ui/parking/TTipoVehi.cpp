#include "TTipoVehi.h"

#include "TGlobalPar.h"
#include "reglas/TDatosPar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace est::ui {

TTipoVehi::TTipoVehi(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TTipoVehi, catalogoTipoVehi(), padre) {
    setObjectName(QStringLiteral("TTipoVehi"));
    agregarTexto(QStringLiteral("CODTIPO"), QStringLiteral("Código"), {}, 2, true);
    agregarTexto(QStringLiteral("DESCRIP"), QStringLiteral("Descripción"),
                 QStringLiteral("DBDescrip"), 20, true);
    CmbFact = agregarLista(QStringLiteral("TIPOFACT"), QStringLiteral("Tipo de Facturación"),
                           QStringLiteral("CmbFact"),
                           {QStringLiteral("Horas"), QStringLiteral("Cuartos")});
    agregarNumero(QStringLiteral("TARIFA"), QStringLiteral("Tarifa Hora"),
                  QStringLiteral("DBTarifa"));
    agregarNumero(QStringLiteral("TARIFCUARTA"), QStringLiteral("Tarifa de Cuarto"),
                  QStringLiteral("EdTARIFCUARTA"), 8);
    tarifa2_ = agregarNumero(QStringLiteral("TARIF2CUARTO"), QStringLiteral("Tarifa 2 Cuarto"),
                             QStringLiteral("DBTAR2CUARTO"));
    tarifa3_ = agregarNumero(QStringLiteral("TARIF3CUARTO"), QStringLiteral("Tarifa 3 Cuarto"),
                             QStringLiteral("DBTAR3CUARTO"));
    connect(CmbFact, &QComboBox::currentIndexChanged, this, [this] { CmbFactChange(); });
    CmbFactChange();
}

bool TTipoVehi::fraccionVisible() const {
    return tarifa2_->isVisibleTo(this);
}

void TTipoVehi::CmbFactChange() {
    const bool visible =
        CmbFact->currentText() == QLatin1String("Cuartos") &&
        datos_.global().LeerVarios(QStringLiteral("GFactFrac")) == QLatin1String("S");
    formulario()->setRowVisible(tarifa2_, visible);
    formulario()->setRowVisible(tarifa3_, visible);
}

void TTipoVehi::FormShow() {
    elegirCampo(0);
}

void TTipoVehi::alInsertar() {
    CmbFact->setCurrentIndex(CmbFact->findText(QStringLiteral("Cuartos")));
}

} // namespace est::ui
