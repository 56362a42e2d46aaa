#include "ui/cash/TPagoFactMen.h"

#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "ui/cash/TContrato.h"
#include "ui/core/Campos.h"
#include "ui/parking/TCambio.h"
#include "ui/parking/TVehiculo.h"
#include "ui/parking/VentanasCatalogo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace est::ui {

namespace {
QLineEdit* campoCodigo(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(10);
    enMayusculas(e);
    return e;
}
QToolButton* botonBuscar(QWidget* padre, const char* nombre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
QWidget* conBoton(QWidget* padre, QLineEdit* campo, QToolButton* boton) {
    auto* fila = new QWidget(padre);
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(campo, 1);
    capa->addWidget(boton);
    return fila;
}
const QString kMascara = QStringLiteral("##,###,##0.00");
} // namespace

TPagoFactMen::TPagoFactMen(TGlobalPar& global, VentanasCatalogo& ventanas, DestinoPago destino,
                           QWidget* padre)
    : QDialog(padre), global_(global), ventanas_(ventanas), destino_(std::move(destino)) {
    setObjectName(QStringLiteral("TPagoFactMen"));
    setWindowTitle(QStringLiteral("Pagos Facturas Mensuales"));
    auto* capa = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edcajero = campoCodigo(this, "edcajero");
    Edplaca = campoCodigo(this, "Edplaca");
    EdContrato = campoCodigo(this, "EdContrato");
    BtnplacaIni = botonBuscar(this, "BtnplacaIni");
    BtnContrato = botonBuscar(this, "BtnContrato");
    form->addRow(QStringLiteral("Código Cajero"), edcajero);
    form->addRow(QStringLiteral("Nro. Placa"), conBoton(this, Edplaca, BtnplacaIni));
    form->addRow(QStringLiteral("Nro. Contrato"), conBoton(this, EdContrato, BtnContrato));
    capa->addLayout(form);
    auto* botones = new QHBoxLayout;
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    capa->addLayout(botones);

    for (QLineEdit* e : {edcajero, Edplaca, EdContrato}) {
        e->installEventFilter(this);
    }
    connect(BtnAceptar, &QPushButton::clicked, this, &TPagoFactMen::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TPagoFactMen::reject);
    connect(BtnplacaIni, &QToolButton::clicked, this, &TPagoFactMen::BtnplacaIniClick);
    connect(BtnContrato, &QToolButton::clicked, this, &TPagoFactMen::BtnContratoClick);
}

TPagoFactMen::~TPagoFactMen() = default;

TCambio& TPagoFactMen::cambio() {
    if (!cambio_) {
        cambio_ = std::make_unique<TCambio>(global_.avisos(), this);
        cambio_->confirmarAdministrador = [this] {
            // The signed-in cashier is kept across the administrator's check.
            const QString cajero = global_.sesion().CajeroActual;
            const bool ok = ventanas_.administrador();
            global_.sesion().CajeroActual = cajero;
            return ok;
        };
        cambio_->abrirCajon = [this] {
            if (abrirCajon) {
                abrirCajon();
            }
        };
    }
    return *cambio_;
}

void TPagoFactMen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edcajero->setFocus();
}

void TPagoFactMen::enfocar(PagoMensualidad::Campo campo) {
    switch (campo) {
    case PagoMensualidad::Campo::Cajero:
        edcajero->setFocus();
        break;
    case PagoMensualidad::Campo::Placa:
        Edplaca->setFocus();
        break;
    case PagoMensualidad::Campo::Contrato:
        EdContrato->setFocus();
        break;
    case PagoMensualidad::Campo::Cancelar:
        BtnCancelar->setFocus();
        break;
    }
}

void TPagoFactMen::BtnAceptarClick() {
    PagoMensualidad pago(global_);
    auto foco = PagoMensualidad::Campo::Cajero;
    const auto cuota = pago.Preparar(edcajero->text(), Edplaca->text(), EdContrato->text(), &foco);
    if (!cuota) {
        enfocar(foco);
        return;
    }
    TCambio& dialogo = cambio();
    const auto& m = cuota->montos;
    dialogo.cambio().llenar(m.subtotal, Dinero(), m.iva, m.total, m.total);
    if (!dialogo.cobrar()) {
        return;
    }
    const Cambio& c = dialogo.cambio();
    const CobroMensualidad cobro{c.recibido, c.cambio, c.descuento, c.AnularFactura};
    const auto registrado = pago.Pagar(*cuota, cobro, destino_, &foco);
    if (!registrado) {
        enfocar(foco);
        return;
    }
    if (alRegistrarPago) {
        alRegistrarPago();
    }
    if (!cobro.anulada) {
        accept();
    }
}

void TPagoFactMen::BtnplacaIniClick() {
    const QString placa = Edplaca->text().trimmed();
    const bool existe =
        !placa.isEmpty() && global_.conexion().primera(
                                QStringLiteral("SELECT 1 FROM VEHICULO WHERE PLACA = ?"), {placa});
    const QString elegida = ventanas_.vehiculo().seleccionar(existe ? placa : QString());
    if (!elegida.isEmpty()) {
        Edplaca->setText(elegida);
    }
    Edplaca->setFocus();
}

void TPagoFactMen::BtnContratoClick() {
    TContrato& contratos = ventanas_.contrato();
    const QString placa = Edplaca->text().trimmed();
    const QString elegido = EdContrato->text().trimmed().isEmpty() && !placa.isEmpty()
                                ? contratos.seleccionarDePlaca(placa)
                                : contratos.seleccionar(EdContrato->text());
    if (!elegido.isEmpty()) {
        EdContrato->setText(elegido);
    }
    EdContrato->setFocus();
}

bool TPagoFactMen::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(objeto, evento);
    }
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (objeto == edcajero && enter) {
        Edplaca->setFocus();
        return true;
    }
    if (objeto == Edplaca) {
        if (enter) {
            EdContrato->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Space && Edplaca->text().trimmed().isEmpty()) {
            BtnplacaIniClick();
            return true;
        }
    }
    if (objeto == EdContrato) {
        if (enter) {
            BtnAceptar->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Space) {
            BtnContratoClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace est::ui
