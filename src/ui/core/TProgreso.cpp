#include "ui/core/TProgreso.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace est::ui {

TProgreso::TProgreso(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TProgreso"));
    setWindowTitle(QStringLiteral("Zezavid Ererevez Uzirerada - KRV"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* capa = new QVBoxLayout(this);
    auto* imagen = new QLabel(QStringLiteral("ESTACIONADERO"), this);
    imagen->setAlignment(Qt::AlignCenter);
    imagen->setStyleSheet(QStringLiteral("font-size: 18pt; color: #1f4e9c; font-weight: bold;"));
    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setWordWrap(true);
    QFont negrita = lblMensaje->font();
    negrita.setBold(true);
    lblMensaje->setFont(negrita);
    lblItem = new QLabel(QStringLiteral("Un momento..."), this);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    barprogreso = new QProgressBar(this);
    barprogreso->setObjectName(QStringLiteral("barprogreso"));
    barprogreso->setTextVisible(false);
    barprogreso->setValue(0);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setVisible(false);
    btnCancelar->setEnabled(false);
    capa->addWidget(imagen);
    capa->addWidget(lblMensaje);
    capa->addWidget(lblItem);
    capa->addWidget(barprogreso);
    capa->addWidget(btnCancelar, 0, Qt::AlignRight);
    setFixedSize(420, 200);
}

void TProgreso::fijarMaximo(int maximo) {
    barprogreso->setMaximum(maximo);
}

int TProgreso::posicionActual() const {
    return barprogreso->value();
}

void TProgreso::fijarPosicion(int posicion) {
    barprogreso->setValue(posicion);
    const int paso = static_cast<int>(std::lround(barprogreso->maximum() / 100.0));
    if (paso != 0 && posicion % paso == 0) {
        repaint();
    }
}

} // namespace est::ui
