#include "ui/cash/VentanaCaja.h"

#include "core/parametros/TGlobalPar.h"
#include "ui/core/Teclado.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

VentanaCaja::VentanaCaja(TGlobalPar& global, report::SalidaInforme& salida,
                         const QString& carpetaTrabajo, const QString& titulo, QWidget* padre)
    : QDialog(padre), global_(global), salida_(salida), puertos_(global.ajustes()),
      impresion_(global, puertos_, carpetaTrabajo), cuerpo_(new QVBoxLayout(this)) {
    setWindowTitle(titulo);
    setModal(true);
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void VentanaCaja::terminar() {
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    cuerpo_->addLayout(botones);
    prepararTeclado(this);
}

} // namespace est::ui
