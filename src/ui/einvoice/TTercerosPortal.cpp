#include "ui/einvoice/TTercerosPortal.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/TercerosPortal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace est::ui {

TTercerosPortal::TTercerosPortal(TGlobalPar& global, Portal& portal,
                                 std::function<QString()> elegir, QWidget* padre)
    : FormularioRango(QStringLiteral("Cargar Terceros Portal KRV"), QStringLiteral("Rango"), padre),
      global_(global), portal_(portal), elegir_(std::move(elegir)) {
    setObjectName(QStringLiteral("TTercerosPortal"));
    EdNumeroIni = texto(QStringLiteral("EdNumeroIni"), QStringLiteral("Tercero Inicial"), {});
    EdNumeroFin =
        texto(QStringLiteral("EdNumeroFin"), QStringLiteral("Tercero Final"), QStringLiteral("ZZ"));
    BtnTerceroIni = new QPushButton(QStringLiteral("..."), grupo_);
    BtnTerceroIni->setObjectName(QStringLiteral("BtnTerceroIni"));
    BtnTerceroFin = new QPushButton(QStringLiteral("..."), grupo_);
    BtnTerceroFin->setObjectName(QStringLiteral("BtnTerceroFin"));
    rejilla_->addWidget(BtnTerceroIni, 0, 2);
    rejilla_->addWidget(BtnTerceroFin, 1, 2);
    connect(BtnTerceroIni, &QPushButton::clicked, this, [this] { elegirEn(EdNumeroIni); });
    connect(BtnTerceroFin, &QPushButton::clicked, this, [this] { elegirEn(EdNumeroFin); });
    BtnAceptar = boton(QStringLiteral("BtnAceptar"), QStringLiteral("Aceptar"));
    Btncancelar = boton(QStringLiteral("Btncancelar"), QStringLiteral("&Cancelar"));
    connect(BtnAceptar, &QPushButton::clicked, this, &TTercerosPortal::BtnAceptarClick);
    connect(Btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    orden({EdNumeroIni, EdNumeroFin}, BtnAceptar);
}

void TTercerosPortal::showEvent(QShowEvent* e) {
    FormularioRango::showEvent(e);
    EdNumeroIni->setFocus();
}

void TTercerosPortal::elegirEn(QLineEdit* campo) {
    if (!elegir_) {
        return;
    }
    const QString cedula = elegir_();
    if (!cedula.isEmpty()) {
        campo->setText(cedula);
    }
}

bool TTercerosPortal::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space &&
        (objeto == EdNumeroIni || objeto == EdNumeroFin)) {
        elegirEn(static_cast<QLineEdit*>(objeto));
        return true;
    }
    return FormularioRango::eventFilter(objeto, evento);
}

void TTercerosPortal::BtnAceptarClick() {
    try {
        if (!SubirTercerosPortal(global_, portal_, EdNumeroIni->text(), EdNumeroFin->text())) {
            EdNumeroIni->setFocus();
            return;
        }
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
    }
    raise();
    activateWindow();
}

} // namespace est::ui
