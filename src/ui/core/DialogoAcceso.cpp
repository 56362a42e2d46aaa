#include "ui/core/DialogoAcceso.h"

#include "ui/core/Campos.h"
#include "ui/core/Teclado.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

DialogoAcceso::DialogoAcceso(TGlobalPar& global, const QString& titulo, QWidget* padre)
    : QDialog(padre), global_(global) {
    setWindowTitle(titulo);
    auto* capa = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Acceso a Estacionadero"), this);
    form_ = new QFormLayout(grupo);
    capa->addWidget(grupo);
    auto* botones = new QHBoxLayout;
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setAutoDefault(false);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setAutoDefault(false);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    capa->addLayout(botones);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] {
        BtnAceptarClick();
        close();
    });
    EdContrasena = new QLineEdit(this);
    EdContrasena->setObjectName(QStringLiteral("EdContrasena"));
    EdContrasena->setEchoMode(QLineEdit::Password);
    EdContrasena->setMaxLength(10);
    enMayusculas(EdContrasena);
    EdContrasena->installEventFilter(this);
    prepararTeclado(this);
}

bool DialogoAcceso::pedir() {
    aceptado = false;
    exec();
    return aceptado;
}

bool DialogoAcceso::esIntro(QEvent* evento, int* tecla) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    const int t = static_cast<QKeyEvent*>(evento)->key();
    if (tecla) {
        *tecla = t;
    }
    return t == Qt::Key_Return || t == Qt::Key_Enter;
}

} // namespace est::ui
