#include "ui/parking/CampoMaestra.h"

#include "core/comun/Lib.h"
#include "core/db/ModeloPaginado.h"
#include "core/reglas/ReglasCatalogos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <type_traits>

namespace est::ui {

template <typename W>
CampoDe<W>::CampoDe(const QString& columna, QWidget* padre)
    : CampoMaestra(columna), editor_(new W(padre)) {}

template <typename W> QWidget* CampoDe<W>::widget() const {
    return editor_;
}

template <typename W> void CampoDe<W>::fijarEditable(bool editable) {
    if constexpr (std::is_same_v<W, QLineEdit> || std::is_same_v<W, QPlainTextEdit>) {
        editor_->setReadOnly(!editable);
    } else {
        editor_->setEnabled(editable);
    }
}

template class CampoDe<QLineEdit>;
template class CampoDe<QComboBox>;
template class CampoDe<QCheckBox>;
template class CampoDe<QPlainTextEdit>;

void CampoTexto::mostrar(const QVariant& valor) {
    editor()->setText(ModeloPaginado::textoDe(valor));
}

void CampoTexto::escribir(Registro& registro, bool) const {
    registro.fijar(columna(), valorDe(editor()->text().trimmed()));
}

void CampoTexto::limpiar() {
    editor()->clear();
}

QVariant CampoTexto::valorDe(const QString& texto) const {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

QVariant CampoNumero::valorDe(const QString& texto) const {
    if (texto.isEmpty()) {
        return {};
    }
    bool ok = false;
    const double n = lib::LeerNumero(texto, &ok);
    return ok ? QVariant(n) : QVariant(texto);
}

QVariant CampoFecha::valorDe(const QString& texto) const {
    const QDate d = fechaDe(QVariant(texto));
    return d.isValid() ? QVariant(d) : QVariant();
}

CampoClave::CampoClave(const QString& columna, QWidget* padre) : CampoTexto(columna, padre) {
    editor()->setEchoMode(QLineEdit::Password);
}

void CampoClave::mostrar(const QVariant&) {
    editor()->clear(); // not even the hash is shown
}

void CampoClave::escribir(Registro& registro, bool existente) const {
    if (existente && editor()->text().trimmed().isEmpty()) {
        return;
    }
    CampoTexto::escribir(registro, existente);
}

void CampoLista::mostrar(const QVariant& valor) {
    editor()->setCurrentIndex(editor()->findText(valor.toString().trimmed(), Qt::MatchFixedString));
}

void CampoLista::escribir(Registro& registro, bool) const {
    registro.fijar(columna(),
                   editor()->currentIndex() < 0 ? QVariant() : QVariant(editor()->currentText()));
}

void CampoLista::limpiar() {
    editor()->setCurrentIndex(-1);
}

void CampoCasilla::mostrar(const QVariant& valor) {
    editor()->setChecked(valor.toString() == QLatin1String("S"));
}

void CampoCasilla::escribir(Registro& registro, bool) const {
    registro.fijar(columna(), editor()->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

void CampoCasilla::limpiar() {
    editor()->setChecked(false);
}

CampoMemo::CampoMemo(const QString& columna, QWidget* padre) : CampoDe(columna, padre) {
    editor()->setTabChangesFocus(true);
}

void CampoMemo::mostrar(const QVariant& valor) {
    editor()->setPlainText(valor.toString());
}

void CampoMemo::escribir(Registro& registro, bool) const {
    const QString t = editor()->toPlainText();
    registro.fijar(columna(), t.isEmpty() ? QVariant() : QVariant(t));
}

void CampoMemo::limpiar() {
    editor()->clear();
}

} // namespace est::ui
