#include "DialogosAcceso.h"

#include "Campos.h"
#include "TGlobalPar.h"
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

QLineEdit* campoClave(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QStringLiteral("EdContrasena"));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(10);
    enMayusculas(e);
    return e;
}

// The group, its form and the two buttons shared by both dialogs.
QFormLayout* armar(QDialog* d, QPushButton*& aceptar, QPushButton*& cancelar) {
    auto* capa = new QVBoxLayout(d);
    auto* grupo = new QGroupBox(QStringLiteral("Acceso a Estacionadero"), d);
    auto* form = new QFormLayout(grupo);
    capa->addWidget(grupo);
    auto* botones = new QHBoxLayout;
    aceptar = new QPushButton(QStringLiteral("Aceptar"), d);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    aceptar->setAutoDefault(false);
    cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    cancelar->setAutoDefault(false);
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    capa->addLayout(botones);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    return form;
}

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

Tcontrasena::Tcontrasena(TGlobalPar& global, QWidget* padre) : QDialog(padre), global_(global) {
    setObjectName(QStringLiteral("Tcontrasena"));
    setWindowTitle(QStringLiteral("Administrador"));
    QFormLayout* form = armar(this, BtnAceptar, BtnCancelar);
    EdContrasena = campoClave(this);
    form->addRow(QStringLiteral("Contraseña"), EdContrasena);
    EdContrasena->installEventFilter(this);
    // "Aceptar" runs the check and closes the dialog whatever the answer.
    connect(BtnAceptar, &QPushButton::clicked, this, [this] {
        BtnAceptarClick();
        close();
    });
}

bool Tcontrasena::pedir() {
    aceptado = false;
    exec();
    return aceptado;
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

TPasscajero::TPasscajero(TGlobalPar& global, QWidget* padre) : QDialog(padre), global_(global) {
    setObjectName(QStringLiteral("TPasscajero"));
    setWindowTitle(QStringLiteral("Password"));
    QFormLayout* form = armar(this, BtnAceptar, BtnCancelar);
    EdCajero = new QLineEdit(this);
    EdCajero->setObjectName(QStringLiteral("EdCajero"));
    enMayusculas(EdCajero);
    EdContrasena = campoClave(this);
    form->addRow(QStringLiteral("Cajero No."), EdCajero);
    form->addRow(QStringLiteral("Contraseña"), EdContrasena);
    EdCajero->installEventFilter(this);
    EdContrasena->installEventFilter(this);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] {
        BtnAceptarClick();
        close();
    });
}

bool TPasscajero::pedir() {
    aceptado = false;
    exec();
    return aceptado;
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
