#include "ui/cash/TArqueo.h"

#include "core/comun/Avisos.h"
#include "core/comun/Constancias.h"
#include "core/comun/Moneda.h"
#include "core/parametros/TGlobalPar.h"
#include "ui/core/Anuncio.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace est::ui {

namespace {
enum Columna { kDenominacion, kCantidad, kValor };
}

TArqueo::TArqueo(TGlobalPar& global, report::SalidaInforme& salida, const QString& carpetaTrabajo,
                 const QString& carpetaPrograma, QWidget* padre)
    : VentanaCaja(global, salida, carpetaTrabajo, QStringLiteral("Arqueo de Caja"), padre),
      reglas_(global, impresion_, &salida, carpetaPrograma) {
    EdCajero = new QLineEdit(this);
    EdCajero->setMaxLength(15);
    connect(EdCajero, &QLineEdit::textEdited, this,
            [this](const QString& t) { EdCajero->setText(t.toUpper()); });
    connect(EdCajero, &QLineEdit::returnPressed, this, [this] { BtnAceptar->setFocus(); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cajero"), EdCajero);
    cuerpo_->addLayout(form);

    GrpContado = new QGroupBox(QStringLiteral("Efectivo contado"), this);
    GrpContado->setObjectName(QStringLiteral("GrpContado"));
    GrpContado->setCheckable(true);
    GrpContado->setChecked(false);
    EdBase = new QLineEdit(GrpContado);
    EdBase->setObjectName(QStringLiteral("EdBase"));
    GrdConteo = new QTableWidget(static_cast<int>(kDenominaciones), 3, GrpContado);
    GrdConteo->setObjectName(QStringLiteral("GrdConteo"));
    GrdConteo->setHorizontalHeaderLabels(
        {QStringLiteral("Denominación"), QStringLiteral("Cantidad"), QStringLiteral("Valor")});
    GrdConteo->verticalHeader()->hide();
    GrdConteo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int fila = 0; fila < GrdConteo->rowCount(); ++fila) {
        const Denominacion& d = denominaciones()[static_cast<std::size_t>(fila)];
        GrdConteo->setItem(fila, kDenominacion, new QTableWidgetItem(nombreDenominacion(d)));
        auto* piezas = new QSpinBox(GrdConteo);
        piezas->setRange(0, static_cast<int>(kCantidadMaxima));
        piezas->setAlignment(Qt::AlignRight);
        connect(piezas, &QSpinBox::valueChanged, this, [this] { GrdConteoChange(); });
        GrdConteo->setCellWidget(fila, kCantidad, piezas);
        auto* valor = new QTableWidgetItem;
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GrdConteo->setItem(fila, kValor, valor);
    }
    GrdConteo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LblContado = new QLabel(GrpContado);
    LblContado->setObjectName(QStringLiteral("LblContado"));
    LblContado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* contado = new QFormLayout(GrpContado);
    contado->addRow(QStringLiteral("Base de caja"), EdBase);
    contado->addRow(GrdConteo);
    contado->addRow(QStringLiteral("Total contado"), LblContado);
    cuerpo_->addWidget(GrpContado);
    GrdConteoChange();

    terminar();
    BtnAceptar->setAutoDefault(false);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void TArqueo::showEvent(QShowEvent* e) {
    VentanaCaja::showEvent(e);
    EdCajero->setFocus();
}

QSpinBox* TArqueo::cantidad(int fila) const {
    return static_cast<QSpinBox*>(GrdConteo->cellWidget(fila, kCantidad));
}

ConteoEfectivo TArqueo::conteo() const {
    ConteoEfectivo c;
    for (int fila = 0; fila < GrdConteo->rowCount(); ++fila) {
        c.cantidades[static_cast<std::size_t>(fila)] = cantidad(fila)->value();
    }
    return c;
}

void TArqueo::GrdConteoChange() {
    const ConteoEfectivo c = conteo();
    for (int fila = 0; fila < GrdConteo->rowCount(); ++fila) {
        GrdConteo->item(fila, kValor)
            ->setText(lib::Moneda(c.subtotal(static_cast<std::size_t>(fila)).aDouble()));
    }
    LblContado->setText(lib::Moneda(c.total().aDouble()));
}

void TArqueo::BtnAceptarClick() {
    reglas_.sinConteo();
    if (GrpContado->isChecked()) {
        const LecturaBase base = leerBaseCaja(EdBase->text());
        if (!base.base) {
            global_.avisos().error(base.error);
            EdBase->setFocus();
            return;
        }
        reglas_.contar(*base.base, conteo());
    }
    hide(); // the report is shown without the window over it
    const auto r = reglas_.imprimir(EdCajero->text());
    if (r == est::ArqueoCaja::Resultado::Impreso || r == est::ArqueoCaja::Resultado::SinPlantilla ||
        r == est::ArqueoCaja::Resultado::SinImprimir) {
        anunciar(reglas_.cuadre ? constanciaArqueoContado(EdCajero->text(), reglas_.totneto,
                                                          reglas_.cuadre->diferencia().aDouble())
                                : constanciaArqueo(EdCajero->text(), reglas_.totneto));
        accept();
        return;
    }
    show();
    EdCajero->setFocus();
}

} // namespace est::ui
