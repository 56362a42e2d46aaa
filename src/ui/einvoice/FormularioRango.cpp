#include "ui/einvoice/FormularioRango.h"

#include "core/comun/Lib.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace est::ui {

FormularioRango::FormularioRango(const QString& titulo, const QString& grupo, QWidget* padre)
    : QDialog(padre) {
    setWindowTitle(titulo);
    auto* capa = new QVBoxLayout(this);
    grupo_ = new QGroupBox(grupo, this);
    rejilla_ = new QGridLayout(grupo_);
    capa->addWidget(grupo_);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    capa->addLayout(botones);
}

QLineEdit* FormularioRango::fecha(const QString& nombre, const QString& etiqueta,
                                  const QDate& valor) {
    QLineEdit* e = texto(nombre, etiqueta, {}, false);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(lib::FechaCorta(valor));
    return e;
}

QLineEdit* FormularioRango::texto(const QString& nombre, const QString& etiqueta,
                                  const QString& valor, bool mayusculas) {
    auto* e = new QLineEdit(valor, grupo_);
    e->setObjectName(nombre);
    if (mayusculas) {
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int cursor = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(cursor);
        });
    }
    e->installEventFilter(this);
    rejilla_->addWidget(new QLabel(etiqueta, grupo_), fila_, 0);
    rejilla_->addWidget(e, fila_++, 1);
    return e;
}

QPushButton* FormularioRango::boton(const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    static_cast<QHBoxLayout*>(layout()->itemAt(1)->layout())->addWidget(b);
    botones_.append(b);
    return b;
}

void FormularioRango::orden(QList<QWidget*> campos, QWidget* destino) {
    orden_ = std::move(campos);
    destino_ = destino;
    if (!orden_.isEmpty()) {
        setFocusProxy(orden_.first());
    }
    setFixedSize(sizeHint());
}

bool FormularioRango::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            const qsizetype i = orden_.indexOf(static_cast<QWidget*>(objeto));
            if (i >= 0) {
                QWidget* siguiente = i + 1 < orden_.size() ? orden_[i + 1] : destino_;
                if (siguiente) {
                    siguiente->setFocus();
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QDate fechaDe(const QLineEdit* campo) {
    return lib::LeerFechaCorta(campo->text());
}

} // namespace est::ui
