// The keys of a catalogue window: the navigator's keys, the keys of editing, the picker of a
// code field, and typing into the grid to search.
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

namespace {

bool esCaracterDeBusqueda(const QString& t) {
    if (t.size() != 1) {
        return false;
    }
    const QChar c = t.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('z')) || c == QLatin1Char('*') ||
           c == QLatin1Char('%');
}

} // namespace

bool TfrmMaestra::teclasComunes(int tecla) {
    const bool lista = vistaLista();
    switch (tecla) {
    case Qt::Key_F9:
        ejecutar(Accion::Editar);
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        elegirCampo(tecla - Qt::Key_F5);
        break;
    case Qt::Key_Insert:
        ejecutar(Accion::Insertar);
        return true;
    case Qt::Key_Delete:
        ejecutar(Accion::Eliminar);
        break;
    case Qt::Key_Tab:
        btnExportaClick();
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (lista) {
            return false;
        }
        ejecutar(tecla == Qt::Key_Up      ? Accion::Primero
                 : tecla == Qt::Key_Left  ? Accion::Anterior
                 : tecla == Qt::Key_Right ? Accion::Siguiente
                                          : Accion::Ultimo);
        return true;
    }
    default:
        return false;
    }
    if (lista && isVisible()) {
        EdBuscar->clear();
        DBGdDatos->setFocus();
    }
    return true;
}

bool TfrmMaestra::teclasEdicion(QObject* objeto, int tecla) {
    if (tecla == Qt::Key_F11) {
        ejecutar(Accion::Guardar);
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        ejecutar(Accion::Cancelar);
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // A code is named before leaving it, also when the window is not the active one and
        // no focus-out comes.
        if (EnlaceCodigo* e = enlaceDe(objeto)) {
            describir(*e);
        }
        // Return moves to the next visible field, a remarks field included (its lines wrap);
        // on the last one it posts the row.
        bool despues = false;
        for (const auto& c : campos_) {
            QWidget* w = c->widget();
            if (despues && w->isVisibleTo(this) && w->isEnabled()) {
                w->setFocus();
                return true;
            }
            despues = despues || w == objeto;
        }
        ejecutar(Accion::Guardar);
        return true;
    }
    return false;
}

bool TfrmMaestra::teclasCodigo(QObject* objeto, QEvent* evento) {
    EnlaceCodigo* e = modo_ == Modo::Navegar ? nullptr : enlaceDe(objeto);
    if (!e) {
        return false;
    }
    if (evento->type() == QEvent::FocusOut) {
        describir(*e);
        return false;
    }
    // Space opens the catalogue of the code as a picker.
    if (evento->type() == QEvent::KeyPress && e->codigo.elegir &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space &&
        (!e->codigo.elegirSoloVacio || e->campo->text().trimmed().isEmpty())) {
        elegir(*e);
        return true;
    }
    return false;
}

bool TfrmMaestra::eventFilter(QObject* objeto, QEvent* evento) {
    if (teclasCodigo(objeto, evento)) {
        return true;
    }
    if (evento->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(objeto, evento);
    }
    auto* k = static_cast<QKeyEvent*>(evento);
    const int tecla = k->key();
    if (modo_ != Modo::Navegar) {
        return teclasEdicion(objeto, tecla) || QDialog::eventFilter(objeto, evento);
    }
    if (objeto == EdBuscar) {
        if (tecla == Qt::Key_Escape) {
            if (vistaLista()) {
                EdBuscar->clear();
                DBGdDatos->setFocus();
            } else if (!EdBuscar->text().isEmpty()) {
                EdBuscar->clear();
            } else {
                btnListaClick();
            }
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            bbtnBuscarClick();
            return true;
        }
        // Left and Right move the cursor of a typed search; with nothing typed, in the detail
        // view, they move between rows like everywhere else in that view.
        const bool flecha = tecla == Qt::Key_Left || tecla == Qt::Key_Right;
        if (EdBuscar->text().isEmpty() && (!flecha || !vistaLista())) {
            return teclasComunes(tecla) || QDialog::eventFilter(objeto, evento);
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (teclasComunes(tecla)) {
        return true;
    }
    const bool lista = vistaLista();
    if (tecla == Qt::Key_Escape) {
        if (lista) {
            reject();
        } else {
            btnListaClick();
        }
        return true;
    }
    if (objeto == DBGdDatos && lista) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnListaClick();
            return true;
        }
        if (tecla == Qt::Key_Space) {
            popMenu->popup(DBGdDatos->mapToGlobal(DBGdDatos->rect().center()));
            return true;
        }
        if (esCaracterDeBusqueda(k->text())) {
            EdBuscar->setText(k->text().toUpper());
            EdBuscar->setFocus();
            EdBuscar->setCursorPosition(EdBuscar->text().size());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace est::ui
