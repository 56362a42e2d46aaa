#include "ui/cash/Tcierrecaja.h"

#include "core/comun/Constancias.h"
#include "ui/core/Anuncio.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

Tcierrecaja::Tcierrecaja(TGlobalPar& global, report::SalidaInforme& salida,
                         const QString& carpetaTrabajo, const QString& carpetaPrograma,
                         QWidget* padre)
    : VentanaCaja(global, salida, carpetaTrabajo, QStringLiteral("Cierre de Caja"), padre),
      reglas_(global, impresion_, &salida, carpetaPrograma) {
    lblmensaje = new QLabel(this);
    lblmensaje->setAlignment(Qt::AlignCenter);
    lblmensaje->setWordWrap(true);
    QFont negrita = lblmensaje->font();
    negrita.setBold(true);
    lblmensaje->setFont(negrita);
    ChkDetalle = new QCheckBox(QStringLiteral("Detallar Facturas de Venta"), this);
    ChkFacCero = new QCheckBox(QStringLiteral("Mostrar Solo Facturas en Cero"), this);
    cuerpo_->addWidget(lblmensaje);
    cuerpo_->addWidget(ChkDetalle);
    cuerpo_->addWidget(ChkFacCero);
    terminar();
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void Tcierrecaja::showEvent(QShowEvent* e) {
    VentanaCaja::showEvent(e);
    reglas_.buscarDiaPendiente();
    lblmensaje->setText(reglas_.mensajePendiente());
    ChkDetalle->setVisible(reglas_.hayPendiente());
    BtnAceptar->setEnabled(reglas_.hayPendiente());
    if (!reglas_.hayPendiente()) {
        BtnCancelar->setFocus();
    }
}

void Tcierrecaja::BtnAceptarClick() {
    reglas_.conDetalle = ChkDetalle->isChecked();
    reglas_.soloFacturasEnCero = ChkFacCero->isChecked();
    const QString dia = reglas_.fechaPendiente;
    switch (reglas_.cerrarDiaPendiente()) {
    case est::CierreCaja::Resultado::SinPendiente:
    case est::CierreCaja::Resultado::Cancelado:
        return;
    case est::CierreCaja::Resultado::CerradoPorOtro:
        BtnAceptar->setEnabled(false);
        accept();
        return;
    default:
        anunciar(constanciaCierre(dia, reglas_.rango.desde, reglas_.rango.hasta));
        BtnAceptar->setEnabled(false);
        accept();
    }
}

} // namespace est::ui
