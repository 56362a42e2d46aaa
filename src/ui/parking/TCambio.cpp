#include "ui/parking/TCambio.h"

#include "ui/core/Campos.h"
#include "ui/core/Teclado.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace est::ui {

namespace {
QLabel* monto(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(160);
    return l;
}
QLineEdit* campo(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(15);
    return e;
}
} // namespace

TCambio::TCambio(Avisos& avisos, QWidget* padre) : QDialog(padre), cambio_(avisos) {
    setObjectName(QStringLiteral("TCambio"));
    setWindowTitle(QStringLiteral("Cambio"));
    auto* capa = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    lblsubtotal = monto(this, "lblsubtotal");
    lblServAdic = monto(this, "lblServAdic");
    lbliva = monto(this, "lbliva");
    Lblvalortotal = monto(this, "Lblvalortotal");
    eddescuento = campo(this, "eddescuento");
    lblapagar = monto(this, "lblapagar");
    Edvlrpagado = campo(this, "Edvlrpagado");
    lblcambio = monto(this, "lblcambio");
    // What is billed, what is paid after the discount and what is given back stand out.
    enfatizar(Lblvalortotal, 1.8);
    enfatizar(lblapagar, 1.8);
    enfatizar(lblcambio, 1.8);
    formulario->addRow(QStringLiteral("Subtotal              "), lblsubtotal);
    formulario->addRow(QStringLiteral("Valor Ser. Adic.  "), lblServAdic);
    formulario->addRow(QStringLiteral("Valor I.V.A.        "), lbliva);
    formulario->addRow(QStringLiteral("Total Facturado  "), Lblvalortotal);
    formulario->addRow(QStringLiteral("Descuento         "), eddescuento);
    formulario->addRow(QStringLiteral("Total a Pagar     "), lblapagar);
    formulario->addRow(QStringLiteral("Valor Recibido   "), Edvlrpagado);
    formulario->addRow(QStringLiteral("Cambio           "), lblcambio);
    capa->addLayout(formulario);
    auto* botones = new QHBoxLayout;
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    capa->addLayout(botones);
    auto* estado = new QStatusBar(this);
    lblAnulada = new QLabel(estado);
    lblAnulada->setObjectName(QStringLiteral("lblAnulada"));
    lblAnulada->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    estado->addWidget(lblAnulada);
    estado->addWidget(new QLabel(QStringLiteral("   F4 - Anula la factura"), estado));
    capa->addWidget(estado);

    eddescuento->installEventFilter(this);
    Edvlrpagado->installEventFilter(this);
    connect(BtnAceptar, &QPushButton::clicked, this, &TCambio::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TCambio::reject);
    prepararTeclado(this);
}

void TCambio::mostrarModelo() {
    lblsubtotal->setText(cambio_.textoSubtotal);
    lblServAdic->setText(cambio_.textoServicioAdicional);
    lbliva->setText(cambio_.textoIva);
    Lblvalortotal->setText(cambio_.textoTotal);
    eddescuento->setText(cambio_.textoDescuento);
    lblapagar->setText(cambio_.textoAPagar);
    Edvlrpagado->setText(cambio_.textoRecibido);
    lblcambio->setText(cambio_.textoCambio);
    mostrarAnulacion();
}

void TCambio::mostrarAnulacion() {
    // after F4 the dialog keeps saying what Aceptar will store
    lblAnulada->setText(cambio_.AnularFactura ? kFacturaAnulada : QString());
    setWindowTitle(cambio_.AnularFactura ? QStringLiteral("Cambio - ") + kFacturaAnulada
                                         : QStringLiteral("Cambio"));
}

bool TCambio::cobrar() {
    cambio_.mostrar();
    mostrarModelo();
    eddescuento->setFocus();
    eddescuento->selectAll();
    exec();
    return cambio_.aceptado;
}

// Every way out of a field runs its check; the fields then show what the check produced (the
// other field's text is kept when it holds something not checked yet).
bool TCambio::eddescuentoExit() {
    if (revisando_) {
        return true;
    }
    revisando_ = true;
    const bool ok = cambio_.revisarDescuento(eddescuento->text());
    mostrarModelo();
    if (!ok) {
        eddescuento->setFocus();
    }
    revisando_ = false;
    return ok;
}

bool TCambio::EdvlrpagadoExit() {
    if (revisando_) {
        return true;
    }
    revisando_ = true;
    const QString descuento = eddescuento->text();
    const bool ok = cambio_.revisarRecibido(Edvlrpagado->text());
    mostrarModelo();
    eddescuento->setText(descuento);
    if (!ok) {
        Edvlrpagado->setFocus();
    }
    revisando_ = false;
    return ok;
}

bool TCambio::salirDeCampo(QObject* campo) {
    if (campo == eddescuento) {
        return eddescuentoExit();
    }
    return campo == Edvlrpagado ? EdvlrpagadoExit() : true;
}

void TCambio::anular() {
    if (confirmarAdministrador && confirmarAdministrador()) {
        cambio_.anulacionConfirmada();
        mostrarAnulacion();
    }
}

bool TCambio::eventFilter(QObject* objeto, QEvent* evento) {
    auto* edit = qobject_cast<QLineEdit*>(objeto);
    if (!edit) {
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::FocusIn) {
        // The operator edits a plain number, selected whole so that typing replaces it (a
        // click keeps the cursor where it lands).
        edit->setText(edit->text().remove(QLatin1Char(',')));
        if (static_cast<QFocusEvent*>(evento)->reason() != Qt::MouseFocusReason) {
            edit->selectAll();
        }
    }
    if (evento->type() == QEvent::FocusOut) {
        // Left by the mouse (another field, "Aceptar") or any other focus move: the same check
        // as Return. A message box or a popup taking the focus is not a way out of the field,
        // and neither is going to "Cancelar" (nothing is kept then).
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && isVisible() &&
            QApplication::focusWidget() != BtnCancelar) {
            salirDeCampo(edit);
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(objeto, evento);
    }
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_F4) {
        // The annulment too leaves the field only through its check.
        if (salirDeCampo(edit)) {
            anular();
        }
        return true;
    }
    const bool avanzar = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab;
    if (edit == eddescuento) {
        if (tecla == Qt::Key_Escape) {
            BtnCancelar->setFocus();
            return true;
        }
        if (avanzar) {
            if (eddescuentoExit()) {
                Edvlrpagado->setFocus();
                Edvlrpagado->selectAll();
            }
            return true;
        }
    } else {
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (avanzar) {
            if (EdvlrpagadoExit()) {
                BtnAceptar->setFocus();
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TCambio::BtnAceptarClick() {
    // Whatever field the operator was in, both are checked (a field already checked with the
    // same text keeps its result) and the values accepted are the ones the checks produced.
    cambio_.textoDescuento = eddescuento->text();
    cambio_.textoRecibido = Edvlrpagado->text();
    const bool ok = cambio_.aceptar();
    mostrarModelo();
    if (!ok) {
        return;
    }
    if (abrirCajon) {
        abrirCajon();
    }
    accept();
}

void TCambio::reject() {
    cambio_.cancelar();
    QDialog::reject();
}

} // namespace est::ui
