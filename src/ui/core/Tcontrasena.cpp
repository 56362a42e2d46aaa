#include "ui/core/Tcontrasena.h"

#include "core/acceso/Usuarios.h"

#include <QFormLayout>
#include <QLineEdit>

namespace est::ui {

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
        // The refused password is selected: the next one typed replaces it.
        EdContrasena->setFocus();
        EdContrasena->selectAll();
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

} // namespace est::ui
