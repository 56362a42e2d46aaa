#include "ui/parking/Tfrmvehiculo.h"

#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "ui/core/Teclado.h"
#include "ui/parking/TMarca.h"
#include "ui/parking/TTerceros.h"
#include "ui/parking/TTipoVehi.h"
#include "ui/parking/VentanasCatalogo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace est::ui {

namespace {
QLineEdit* texto(QWidget* padre, const char* nombre, int largo = 0) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0) {
        e->setMaxLength(largo);
    }
    // Every field is upper case.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(cursor);
        }
    });
    return e;
}
QLabel* etiqueta(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}
QToolButton* boton(QWidget* padre, const char* nombre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

Tfrmvehiculo::Tfrmvehiculo(TGlobalPar& global, VentanasCatalogo& ventanas, QWidget* padre)
    : QDialog(padre), global_(global), ventanas_(ventanas), registro_(global) {
    setObjectName(QStringLiteral("Tfrmvehiculo"));
    setWindowTitle(QStringLiteral("Vehículos"));
    auto* capa = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos del Vehículo"), this);
    auto* g = new QGridLayout(datos);
    edplaca = texto(datos, "edplaca", 8);
    EdTipoVehi = texto(datos, "EdTipoVehi", 2);
    edcodmarca = texto(datos, "edcodmarca", 2);
    edlinea = texto(datos, "edlinea", 20);
    Edmodelo = texto(datos, "Edmodelo", 4);
    edcolor = texto(datos, "edcolor", 30);
    lbltipoveh = etiqueta(datos, "lbltipoveh");
    lblmarca = etiqueta(datos, "lblmarca");
    lblfecha = etiqueta(datos, "lblfecha");
    BtnTipoVehi = boton(datos, "BtnTipoVehi");
    Btnmarca = boton(datos, "Btnmarca");
    g->addWidget(new QLabel(QStringLiteral("Nº Placa"), datos), 0, 0);
    g->addWidget(edplaca, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Actualización"), datos), 0, 3);
    g->addWidget(lblfecha, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Vehículo"), datos), 1, 0);
    g->addWidget(EdTipoVehi, 1, 1);
    g->addWidget(BtnTipoVehi, 1, 2);
    g->addWidget(lbltipoveh, 1, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Marca"), datos), 2, 0);
    g->addWidget(edcodmarca, 2, 1);
    g->addWidget(Btnmarca, 2, 2);
    g->addWidget(lblmarca, 2, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Línea"), datos), 3, 0);
    g->addWidget(edlinea, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Modelo"), datos), 4, 0);
    g->addWidget(Edmodelo, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Color"), datos), 5, 0);
    g->addWidget(edcolor, 5, 1);
    capa->addWidget(datos);

    auto* propietario = new QGroupBox(QStringLiteral("Datos del Propietario"), this);
    auto* p = new QGridLayout(propietario);
    edcedula = texto(propietario, "edcedula", 20);
    BtnTercero = boton(propietario, "BtnTercero");
    lblnombreterc = etiqueta(propietario, "lblnombreterc");
    p->addWidget(new QLabel(QStringLiteral("Cédula"), propietario), 0, 0);
    p->addWidget(edcedula, 0, 1);
    p->addWidget(BtnTercero, 0, 2);
    p->addWidget(lblnombreterc, 0, 3);
    capa->addWidget(propietario);

    capa->addWidget(new QLabel(QStringLiteral("Observaciones"), this));
    edobser = new QPlainTextEdit(this);
    edobser->setObjectName(QStringLiteral("edobser"));
    edobser->setTabChangesFocus(true);
    capa->addWidget(edobser);

    auto* botones = new QHBoxLayout;
    btnaceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnaceptar->setObjectName(QStringLiteral("btnaceptar"));
    btncancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    for (auto* b : {btnaceptar, btncancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    capa->addLayout(botones);

    for (QWidget* w : std::initializer_list<QWidget*>{edplaca, EdTipoVehi, edcodmarca, edlinea,
                                                      Edmodelo, edcolor, edcedula, edobser}) {
        w->installEventFilter(this);
    }
    connect(BtnTipoVehi, &QToolButton::clicked, this, [this] { elegir(EdTipoVehi); });
    connect(Btnmarca, &QToolButton::clicked, this, [this] { elegir(edcodmarca); });
    connect(BtnTercero, &QToolButton::clicked, this, [this] { elegir(edcedula); });
    connect(btnaceptar, &QPushButton::clicked, this, &Tfrmvehiculo::btnaceptarClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    prepararTeclado(this);
}

void Tfrmvehiculo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    lblfecha->setText(lib::FechaCorta(global_.reloj().hoy()));
    for (auto* c : {EdTipoVehi, edcodmarca, edlinea, Edmodelo, edcolor, edcedula}) {
        c->clear();
    }
    edobser->clear();
    for (auto* l : {lbltipoveh, lblmarca, lblnombreterc}) {
        l->clear();
    }
    edplaca->setFocus();
}

QString Tfrmvehiculo::registrar(const QString& placa) {
    edplaca->setText(placa);
    exec();
    return edplaca->text();
}

void Tfrmvehiculo::describir(QLineEdit* campo) {
    if (campo == EdTipoVehi) {
        lbltipoveh->setText(registro_.descripcionTipo(campo->text()));
    } else if (campo == edcodmarca) {
        lblmarca->setText(registro_.descripcionMarca(campo->text()));
    } else if (campo == edcedula) {
        lblnombreterc->setText(registro_.nombreTercero(campo->text()));
    }
}

void Tfrmvehiculo::elegir(QLineEdit* campo) {
    global_.sesion().CodigoSeleccionado.clear();
    TfrmMaestra* selector = nullptr;
    QString filtro = campo->text();
    if (campo == EdTipoVehi) {
        global_.sesion().AuditoriaActiva = false;
        selector = &ventanas_.tipoVehi();
    } else if (campo == edcodmarca) {
        selector = &ventanas_.marca();
    } else {
        selector = &ventanas_.terceros();
        filtro.clear(); // the owners' window is shown without filtering
    }
    const QString codigo = selector->seleccionar(filtro);
    if (!codigo.isEmpty()) {
        campo->setText(codigo);
    }
    describir(campo);
    campo->setFocus();
}

void Tfrmvehiculo::btnaceptarClick() {
    DatosVehiculoNuevo d{edplaca->text(),  EdTipoVehi->text(),    edcodmarca->text(),
                         edlinea->text(),  Edmodelo->text(),      edcolor->text(),
                         edcedula->text(), edobser->toPlainText()};
    CampoVehiculo foco = CampoVehiculo::Ninguno;
    if (!registro_.aceptar(d, &foco)) {
        edcedula->setText(d.cedula);
        QLineEdit* const campos[] = {nullptr, EdTipoVehi, edcodmarca, edcedula};
        if (QLineEdit* campo = campos[static_cast<int>(foco)]) {
            campo->setFocus();
        }
        return;
    }
    accept();
}

bool Tfrmvehiculo::eventFilter(QObject* objeto, QEvent* evento) {
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (campo && evento->type() == QEvent::FocusOut) {
        describir(campo);
    }
    if (evento->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(objeto, evento);
    }
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_F11) {
        btnaceptarClick();
        return true;
    }
    if (tecla == Qt::Key_Escape && objeto != edobser) {
        reject();
        return true;
    }
    if (tecla == Qt::Key_Space &&
        (campo == EdTipoVehi || campo == edcodmarca || campo == edcedula)) {
        elegir(campo);
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && objeto != edobser) {
        static const char* const orden[] = {"edplaca",  "EdTipoVehi", "edcodmarca", "edlinea",
                                            "Edmodelo", "edcolor",    "edcedula",   "edobser"};
        for (std::size_t i = 0; i + 1 < std::size(orden); ++i) {
            if (objeto->objectName() == QLatin1String(orden[i])) {
                findChild<QWidget*>(QLatin1String(orden[i + 1]))->setFocus();
                return true;
            }
        }
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && objeto == edobser) {
        btnaceptar->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace est::ui
