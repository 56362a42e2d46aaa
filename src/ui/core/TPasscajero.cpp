#include "ui/core/TPasscajero.h"

#include "core/acceso/Usuarios.h"
#include "ui/core/Campos.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace est::ui {

TPasscajero::TPasscajero(TGlobalPar& global, QWidget* padre)
    : DialogoAcceso(global, QStringLiteral("Contraseña del Cajero"), padre) {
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
        // The refused field is selected: what is typed next replaces it.
        QLineEdit* campo = r.campoFoco == Acceso::Campo::Cajero ? EdCajero : EdContrasena;
        campo->setFocus();
        campo->selectAll();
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
