#include "ui/cash/TGenerarContabilidad.h"

#include "core/comun/Lib.h"
#include "ui/core/Campos.h"
#include "ui/core/TProgreso.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

TGenerarContabilidad::TGenerarContabilidad(TGlobalPar& global, ConexionContable::Login login,
                                           QWidget* padre)
    : QDialog(padre), reglas_(global, std::move(login)) {
    setObjectName(QStringLiteral("TGenerarContabilidad"));
    setWindowTitle(QStringLiteral("GenerarContabilidad"));
    setModal(true);
    auto nombrar = [](QWidget* w, const char* nombre) {
        w->setObjectName(QString::fromLatin1(nombre));
    };
    EdFecIni = new QLineEdit(this);
    EdfecFin = new QLineEdit(this);
    for (QLineEdit* fecha : {EdFecIni, EdfecFin}) {
        fecha->setInputMask(QStringLiteral("99/99/0000;_"));
    }
    edPrefijo = new QLineEdit(this);
    edPrefijo->setMaxLength(10);
    enMayusculas(edPrefijo);
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    nombrar(EdFecIni, "EdFecIni");
    nombrar(EdfecFin, "EdfecFin");
    nombrar(edPrefijo, "edPrefijo");
    nombrar(BtnAceptar, "BtnAceptar");
    nombrar(BtnCancelar, "BtnCancelar");
    // Return moves through the fields; only on the button does it accept.
    for (QPushButton* b : {BtnAceptar, BtnCancelar}) {
        b->setAutoDefault(false);
    }
    for (QLineEdit* campo : {EdFecIni, EdfecFin, edPrefijo}) {
        campo->installEventFilter(this);
    }
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fecha Inicial"), EdFecIni);
    form->addRow(QStringLiteral("Fecha Final"), EdfecFin);
    form->addRow(QStringLiteral("Prefijo"), edPrefijo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(form);
    capa->addLayout(botones);
}

TGenerarContabilidad::~TGenerarContabilidad() = default;

void TGenerarContabilidad::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EdFecIni->clear();
    EdfecFin->clear();
    edPrefijo->setText(QStringLiteral("00"));
    EdFecIni->setFocus();
}

bool TGenerarContabilidad::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            QWidget* siguiente = objeto == EdFecIni   ? static_cast<QWidget*>(EdfecFin)
                                 : objeto == EdfecFin ? static_cast<QWidget*>(edPrefijo)
                                                      : static_cast<QWidget*>(BtnAceptar);
            siguiente->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TGenerarContabilidad::reject() {
    if (enCurso_) {
        cancelado_ = true;
        return;
    }
    QDialog::reject();
}

bool TGenerarContabilidad::avanzar(int dia, int total, const QDate& fecha) {
    if (total > 1 && !progreso_) {
        progreso_ = new TProgreso(this);
        progreso_->lblMensaje->setText(QStringLiteral("Generando a Contabilidad..."));
        progreso_->fijarMaximo(total);
        progreso_->btnCancelar->setVisible(true);
        progreso_->btnCancelar->setEnabled(true);
        connect(progreso_->btnCancelar, &QPushButton::clicked, progreso_,
                [this] { cancelado_ = true; });
        progreso_->show();
    }
    if (progreso_) {
        progreso_->lblItem->setText(
            QStringLiteral("Día %1 de %2: %3").arg(dia).arg(total).arg(lib::FechaCorta(fecha)));
        progreso_->fijarPosicion(dia - 1);
        progreso_->repaint();
    }
    // The cancel button is read between days; the accounting transaction is still open, and
    // rolled back if it was pressed.
    QApplication::processEvents();
    return !cancelado_;
}

void TGenerarContabilidad::BtnAceptarClick() {
    cancelado_ = false;
    enCurso_ = true;
    BtnAceptar->setEnabled(false);
    const auto r = reglas_.Generar(
        EdFecIni->text(), EdfecFin->text(), edPrefijo->text(),
        [this](int dia, int total, const QDate& fecha) { return avanzar(dia, total, fecha); });
    delete progreso_;
    progreso_ = nullptr;
    enCurso_ = false;
    BtnAceptar->setEnabled(true);
    using R = est::ContabilizacionVentas::Resultado;
    if (r == R::FechaInvalida || r == R::PrefijoVacio) {
        EdFecIni->setFocus();
    }
}

} // namespace est::ui
