// The fields of a catalogue window: one adaptor per kind of field, the code fields with the
// label that names them and their picker.
#include "ui/parking/TfrmMaestra.h"

#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"
#include "ui/core/Campos.h"
#include "ui/parking/CampoMaestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace est::ui {

template <typename C>
C& TfrmMaestra::agregar(const QString& columna, const QString& titulo, const QString& nombre) {
    auto campo = std::make_unique<C>(columna, form_->parentWidget());
    C& c = *campo;
    QWidget* w = c.widget();
    w->setObjectName(campos_.empty() ? QStringLiteral("EdCampo1") : nombre);
    form_->addRow(titulo, w);
    w->installEventFilter(this);
    c.fijarEditable(modo_ != Modo::Navegar);
    campos_.push_back(std::move(campo));
    return c;
}

QLineEdit* TfrmMaestra::agregarTexto(const QString& columna, const QString& titulo,
                                     const QString& nombre, int largo, bool mayusculas) {
    QLineEdit* e = agregar<CampoTexto>(columna, titulo, nombre).editor();
    const int ancho = anchoColumna(columna);
    if (ancho > 0 || largo > 0) {
        e->setMaxLength(ancho > 0 ? ancho : largo);
    }
    if (mayusculas) {
        enMayusculas(e);
    }
    return e;
}

int TfrmMaestra::anchoColumna(const QString& columna) {
    // The stored value is what the field may hold: a narrower field would cut a value on edit.
    return tabla_ ? tabla_->anchos().value(columna.toUpper(), 0) : 0;
}

QLineEdit* TfrmMaestra::agregarClave(const QString& columna, const QString& titulo,
                                     const QString& nombre, int largo) {
    QLineEdit* e = agregar<CampoClave>(columna, titulo, nombre).editor();
    e->setMaxLength(largo);
    return e;
}

QLineEdit* TfrmMaestra::agregarNumero(const QString& columna, const QString& titulo,
                                      const QString& nombre, int largo) {
    QLineEdit* e = agregar<CampoNumero>(columna, titulo, nombre).editor();
    if (largo > 0) {
        e->setMaxLength(largo);
    }
    return e;
}

QLineEdit* TfrmMaestra::agregarFecha(const QString& columna, const QString& titulo,
                                     const QString& nombre) {
    QLineEdit* e = agregar<CampoFecha>(columna, titulo, nombre).editor();
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QComboBox* TfrmMaestra::agregarLista(const QString& columna, const QString& titulo,
                                     const QString& nombre, const QStringList& opciones) {
    QComboBox* c = agregar<CampoLista>(columna, titulo, nombre).editor();
    c->addItems(opciones);
    c->setCurrentIndex(-1);
    return c;
}

QCheckBox* TfrmMaestra::agregarCasilla(const QString& columna, const QString& titulo,
                                       const QString& nombre) {
    return agregar<CampoCasilla>(columna, titulo, nombre).editor();
}

QPlainTextEdit* TfrmMaestra::agregarMemo(const QString& columna, const QString& titulo,
                                         const QString& nombre) {
    return agregar<CampoMemo>(columna, titulo, nombre).editor();
}

QLabel* TfrmMaestra::agregarEtiqueta(const QString& titulo, const QString& nombre,
                                     const QString& columnaFila, QFormLayout* capa) {
    if (!capa) {
        capa = form_;
    }
    auto* l = new QLabel(capa->parentWidget());
    l->setObjectName(nombre);
    capa->addRow(titulo, l);
    etiquetaDeFila(l, columnaFila);
    return l;
}

void TfrmMaestra::etiquetaDeFila(QLabel* etiqueta, const QString& columnaFila) {
    etiquetas_.append({etiqueta, columnaFila});
}

QLabel* TfrmMaestra::enlazarCodigo(QLineEdit* campo, Codigo codigo) {
    // Button and caption share the row after the field: [...] name of the code.
    auto* fila = new QWidget(form_->parentWidget());
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    if (!codigo.boton.isEmpty()) {
        auto* b = boton(fila, codigo.boton, QStringLiteral("..."), {});
        capa->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, campo] {
            if (EnlaceCodigo* e = enlaceDe(campo)) {
                elegir(*e);
            }
        });
    }
    QLabel* etiqueta = nullptr;
    if (!codigo.etiqueta.isEmpty()) {
        etiqueta = new QLabel(fila);
        etiqueta->setObjectName(codigo.etiqueta);
        capa->addWidget(etiqueta, 1);
        etiquetaDeFila(etiqueta, codigo.columnaFila);
    }
    if (capa->isEmpty()) {
        delete fila;
    } else {
        form_->addRow(QString(), fila);
    }
    codigos_.append({campo, etiqueta, std::move(codigo), std::nullopt});
    return etiqueta;
}

TfrmMaestra::EnlaceCodigo* TfrmMaestra::enlaceDe(QObject* objeto) {
    for (auto& e : codigos_) {
        if (e.campo == objeto) {
            return &e;
        }
    }
    return nullptr;
}

void TfrmMaestra::describir(EnlaceCodigo& enlace) {
    const QString codigo = enlace.campo->text();
    if (!enlace.etiqueta || !enlace.codigo.describir || enlace.descrito == codigo) {
        return;
    }
    enlace.etiqueta->setText(enlace.codigo.describir(codigo));
    enlace.descrito = codigo;
}

void TfrmMaestra::elegir(EnlaceCodigo& enlace) {
    if (modo_ == Modo::Navegar || !enlace.codigo.elegir) {
        return;
    }
    QLineEdit* campo = enlace.campo;
    const QString codigo = enlace.codigo.elegir(campo->text());
    if (!codigo.isEmpty()) {
        campo->setText(codigo);
        describir(enlace);
    }
    campo->setFocus();
}

} // namespace est::ui
