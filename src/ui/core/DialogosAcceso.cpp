#include "DialogosAcceso.h"

#include "Campos.h"
#include "TGlobalPar.h"
#include "Teclado.h"
#include "Usuarios.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

namespace {

bool esIntro(QEvent* evento, int* tecla = nullptr) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    const int t = static_cast<QKeyEvent*>(evento)->key();
    if (tecla) {
        *tecla = t;
    }
    return t == Qt::Key_Return || t == Qt::Key_Enter;
}

} // namespace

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

Tcontrasena::Tcontrasena(TGlobalPar& global, QWidget* padre)
    : DialogoAcceso(global, QStringLiteral("Administrador"), padre) {
    setObjectName(QStringLiteral("Tcontrasena"));
    form_->addRow(QStringLiteral("Contraseña"), EdContrasena);
}

void Tcontrasena::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EdContrasena->clear();
    EdContrasena->setFocus();
}

bool Tcontrasena::BtnAceptarClick() {
    const auto r = Acceso(global_).Administrador(EdContrasena->text());
    aceptado = r.aceptado;
    if (!r.aceptado) {
        EdContrasena->setFocus();
    }
    return r.aceptado;
}

bool Tcontrasena::eventFilter(QObject* objeto, QEvent* evento) {
    int tecla = 0;
    if (objeto == EdContrasena && esIntro(evento, &tecla)) {
        if (BtnAceptarClick()) {
            accept();
        }
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

TPasscajero::TPasscajero(TGlobalPar& global, QWidget* padre)
    : DialogoAcceso(global, QStringLiteral("Password"), padre) {
    setObjectName(QStringLiteral("TPasscajero"));
    EdCajero = new QLineEdit(this);
    EdCajero->setObjectName(QStringLiteral("EdCajero"));
    enMayusculas(EdCajero);
    form_->addRow(QStringLiteral("Cajero No."), EdCajero);
    form_->addRow(QStringLiteral("Contraseña"), EdContrasena);
    EdCajero->installEventFilter(this);
}

void TPasscajero::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EdCajero->clear();
    EdContrasena->clear();
    EdCajero->setFocus();
}

bool TPasscajero::BtnAceptarClick() {
    const auto r = Acceso(global_).Cajero(EdCajero->text(), EdContrasena->text());
    aceptado = r.aceptado;
    if (!r.aceptado) {
        (r.campoFoco == Acceso::kCampoCajero ? EdCajero : EdContrasena)->setFocus();
    }
    return r.aceptado;
}

bool TPasscajero::eventFilter(QObject* objeto, QEvent* evento) {
    int tecla = 0;
    if (esIntro(evento, &tecla)) {
        (objeto == EdCajero ? static_cast<QWidget*>(EdContrasena) : BtnAceptar)->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace est::ui
