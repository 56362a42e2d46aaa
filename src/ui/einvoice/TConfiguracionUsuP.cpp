#include "ui/einvoice/TConfiguracionUsuP.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/parametros/ParametrosUsuario.h"
#include "core/parametros/TGlobalPar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace est::ui {

TConfiguracionUsuP::TConfiguracionUsuP(TGlobalPar& global, QWidget* padre)
    : QDialog(padre), global_(global) {
    setObjectName(QStringLiteral("TConfiguracionUsuP"));
    setWindowTitle(QStringLiteral("Parámetros de Usuario"));
    auto* capa = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    auto* general = new QWidget(Paginas);
    auto* forma = new QFormLayout(general);
    EdRutaUsu = new QLineEdit(general);
    EdRutaUsu->setObjectName(QStringLiteral("EdRutaUsu"));
    EdRutaUsu->setMinimumWidth(320);
    forma->addRow(new QLabel(QStringLiteral("Ruta Archivos Temporales"), general), EdRutaUsu);
    Paginas->addTab(general, QStringLiteral(" General  "));
    capa->addWidget(Paginas);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    capa->addLayout(botones);
    connect(BtnAceptar, &QPushButton::clicked, this, &TConfiguracionUsuP::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TConfiguracionUsuP::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Paginas->setCurrentIndex(0);
    EdRutaUsu->setText(ParametrosUsuario(global_).rutaActual());
    EdRutaUsu->setFocus();
}

void TConfiguracionUsuP::BtnAceptarClick() {
    try {
        if (ParametrosUsuario(global_).Aceptar(EdRutaUsu->text())) {
            accept();
            return;
        }
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
    }
    EdRutaUsu->setFocus();
}

} // namespace est::ui
