#include "TVehiculo.h"

#include "SqlGenerico.h"
#include "TCatalogos.h"
#include "TGlobalPar.h"
#include "TTipoVehi.h"
#include "VentanasCatalogo.h"
#include "reglas/TDatosPar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace est::ui {

namespace {
// The description label and the picker button beside a code field.
QLabel* filaDescripcion(QFormLayout* form, const QString& nombre, QToolButton*& boton) {
    auto* fila = new QWidget(form->parentWidget());
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    boton = new QToolButton(fila);
    boton->setObjectName(QStringLiteral("btn") + nombre);
    boton->setText(QStringLiteral("..."));
    boton->setFocusPolicy(Qt::NoFocus);
    auto* etiqueta = new QLabel(fila);
    etiqueta->setObjectName(QStringLiteral("lbl") + nombre);
    capa->addWidget(boton);
    capa->addWidget(etiqueta, 1);
    form->addRow(QString(), fila);
    return etiqueta;
}
} // namespace

TVehiculo::TVehiculo(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre)
    : TfrmMaestra(datos, &datos.TVehiculo, catalogoVehiculo(), padre), ventanas_(ventanas) {
    setObjectName(QStringLiteral("TVehiculo"));
    QToolButton* btnTipo = nullptr;
    QToolButton* btnMarca = nullptr;
    QToolButton* btnCedula = nullptr;
    agregarTexto(QStringLiteral("PLACA"), QStringLiteral("Nº Placa"), {}, 8, true);
    EdTipo = agregarTexto(QStringLiteral("CODTIPO"), QStringLiteral("Tipo"),
                          QStringLiteral("EdTipo"), 2, true);
    lblTipo = filaDescripcion(formulario(), QStringLiteral("Tipo"), btnTipo);
    EdMarca = agregarTexto(QStringLiteral("CODMARCA"), QStringLiteral("Marca"),
                           QStringLiteral("EdMarca"), 2, true);
    lblMarca = filaDescripcion(formulario(), QStringLiteral("Marca"), btnMarca);
    agregarTexto(QStringLiteral("LINEA"), QStringLiteral("Línea"), QStringLiteral("DBLinea"), 20,
                 true);
    agregarTexto(QStringLiteral("MODELO"), QStringLiteral("Modelo"), QStringLiteral("DBModelo"), 4);
    agregarTexto(QStringLiteral("COLOR"), QStringLiteral("Color"), QStringLiteral("DBColor"), 30,
                 true);
    agregarFecha(QStringLiteral("FECHAACT"), QStringLiteral("Fecha Actualización"),
                 QStringLiteral("DBFechaAct"));
    agregarMemo(QStringLiteral("OBSERVACIONES"), QStringLiteral("Observaciones"),
                QStringLiteral("DBObservaciones"));
    EdCedula = agregarTexto(QStringLiteral("CEDULA"), QStringLiteral("Cédula"),
                            QStringLiteral("EdCedula"), 20);
    lblNombre = filaDescripcion(formulario(), QStringLiteral("Nombre"), btnCedula);
    connect(btnTipo, &QToolButton::clicked, this, [this] { elegir(EdTipo); });
    connect(btnMarca, &QToolButton::clicked, this, [this] { elegir(EdMarca); });
    connect(btnCedula, &QToolButton::clicked, this, [this] { elegir(EdCedula); });
}

void TVehiculo::alMostrarFila(const db::Fila* fila) {
    lblTipo->setText(fila ? fila->texto(QStringLiteral("NOMCLASE")) : QString());
    lblMarca->setText(fila ? fila->texto(QStringLiteral("NOMMARCA")) : QString());
    lblNombre->setText(fila ? fila->texto(QStringLiteral("NOMBRE")) : QString());
}

void TVehiculo::describir(QLineEdit* campo) {
    auto& conexion = datos_.global().conexion();
    if (campo == EdTipo) {
        lblTipo->setText(BuscarValor(conexion, EdTipo->text(), QStringLiteral("TIPOVEHI"),
                                     QStringLiteral("DESCRIP"), QStringLiteral("CODTIPO")));
    } else if (campo == EdMarca) {
        lblMarca->setText(BuscarValor(conexion, EdMarca->text(), QStringLiteral("MARCA"),
                                      QStringLiteral("DESCRIP"), QStringLiteral("CODMARCA")));
    } else {
        lblNombre->setText(BuscarValor(conexion, EdCedula->text(), QStringLiteral("TERCEROS"),
                                       QStringLiteral("NOMBRE"), QStringLiteral("CEDULA")));
    }
}

void TVehiculo::elegir(QLineEdit* campo) {
    if (modo() == Modo::Navegar) {
        return;
    }
    datos_.global().sesion().AuditoriaActiva = false;
    TfrmMaestra* selector = campo == EdTipo    ? static_cast<TfrmMaestra*>(&ventanas_.tipoVehi())
                            : campo == EdMarca ? static_cast<TfrmMaestra*>(&ventanas_.marca())
                                               : static_cast<TfrmMaestra*>(&ventanas_.terceros());
    const QString codigo = selector->seleccionar(campo->text());
    if (!codigo.isEmpty()) {
        campo->setText(codigo);
        describir(campo);
    }
    campo->setFocus();
}

bool TVehiculo::eventFilter(QObject* objeto, QEvent* evento) {
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    const bool esCodigo = campo && (campo == EdTipo || campo == EdMarca || campo == EdCedula);
    if (esCodigo && evento->type() == QEvent::FocusOut && modo() != Modo::Navegar) {
        describir(campo);
    }
    if (esCodigo && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space && modo() != Modo::Navegar) {
        elegir(campo);
        return true;
    }
    return TfrmMaestra::eventFilter(objeto, evento);
}

} // namespace est::ui
