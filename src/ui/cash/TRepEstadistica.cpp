#include "ui/cash/TRepEstadistica.h"

#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "ui/core/Campos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

TRepEstadistica::TRepEstadistica(TGlobalPar& global, report::SalidaInforme& salida,
                                 const QString& /*carpetaTrabajo*/, const QString& carpetaPrograma,
                                 QWidget* padre)
    : QDialog(padre), global_(global), reglas_(global, &salida, carpetaPrograma) {
    setWindowTitle(QStringLiteral("Estadísticas"));
    setModal(true);
    const auto editor = [this](const char* nombre, const QString& mascara) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        if (!mascara.isEmpty()) {
            e->setInputMask(mascara);
        }
        return e;
    };
    edfecini = editor("edfecini", QStringLiteral("99/99/9999;_"));
    edhoraini = editor("edhoraini", QStringLiteral("99:99;_"));
    edfecfin = editor("edfecfin", QStringLiteral("99/99/9999;_"));
    edhorafin = editor("edhorafin", QStringLiteral("99:99;_"));
    EdCajero = editor("EdCajero", {});
    EdTitulo = editor("EdTitulo", {});
    ChkDentro = new QCheckBox(QStringLiteral("Solo Vehículos Dentro de Estacionadero"), this);
    ChkDentro->setObjectName(QStringLiteral("ChkDentro"));
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setAutoDefault(true); // Return on "Aceptar" accepts; the fields consume theirs

    auto* capa = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto par = [](QLineEdit* fecha, QLineEdit* hora) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(fecha);
        fila->addWidget(new QLabel(QStringLiteral("Hora")));
        fila->addWidget(hora);
        return fila;
    };
    form->addRow(QStringLiteral("Fecha Inicial"), par(edfecini, edhoraini));
    form->addRow(QStringLiteral("Fecha Final"), par(edfecfin, edhorafin));
    form->addRow(QStringLiteral("Cajero"), EdCajero);
    form->addRow(QStringLiteral("Titulo Reporte"), EdTitulo);
    capa->addLayout(form);
    capa->addWidget(ChkDentro);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    capa->addLayout(botones);

    // Return moves through the fields in their order and ends on "Aceptar".
    const QList<QLineEdit*> orden{edfecini, edhoraini, edfecfin, edhorafin, EdCajero, EdTitulo};
    for (qsizetype i = 0; i < orden.size(); ++i) {
        QWidget* siguiente = i + 1 < orden.size() ? static_cast<QWidget*>(orden[i + 1])
                                                  : static_cast<QWidget*>(BtnAceptar);
        connect(orden[i], &QLineEdit::returnPressed, siguiente,
                [siguiente] { siguiente->setFocus(); });
    }
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
}

void TRepEstadistica::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const QDate hoy = global_.reloj().hoy();
    edfecini->setText(lib::FechaCorta(lib::PrimerDiaMes(hoy.month(), hoy.year())));
    edfecfin->setText(lib::FechaCorta(lib::UltimoDiaMes(hoy.month(), hoy.year())));
    edhoraini->setText(QStringLiteral("00:00"));
    edhorafin->setText(QStringLiteral("23:59"));
    EdTitulo->setText(reglas_.tituloGuardado());
    edfecini->setFocus();
}

void TRepEstadistica::BtnAceptarClick() {
    FiltroEstadisticas f;
    f.fechaInicial = edfecini->text();
    f.horaInicial = edhoraini->text();
    f.fechaFinal = edfecfin->text();
    f.horaFinal = edhorafin->text();
    f.cajero = EdCajero->text();
    f.titulo = EdTitulo->text();
    f.soloDentro = ChkDentro->isChecked();
    EstadisticasMovimiento::Campo campo{};
    if (reglas_.mostrar(f, &campo) == ResultadoReporte::DatosInvalidos) {
        const QList<QLineEdit*> campos{edfecini, edhoraini, edfecfin, edhorafin};
        campos[campo]->setFocus();
        return;
    }
    accept();
}

} // namespace est::ui
