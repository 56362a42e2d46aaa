#pragma once

#include "core/reglas/Registro.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace est::ui {

// One field of a catalogue's detail panel bound to a column of its table. An adaptor per kind
// of field says how the row's value is shown, how the typed value goes into the record, how
// the field is emptied for a new row and how it is locked while browsing: a new kind of field
// is a new adaptor, and the catalogue window never asks which widget it holds.
class CampoMaestra {
public:
    explicit CampoMaestra(QString columna) : columna_(std::move(columna)) {}
    virtual ~CampoMaestra() = default;
    CampoMaestra(const CampoMaestra&) = delete;
    CampoMaestra& operator=(const CampoMaestra&) = delete;

    const QString& columna() const { return columna_; }
    virtual QWidget* widget() const = 0;
    // The row's value (null: no row).
    virtual void mostrar(const QVariant& valor) = 0;
    // Puts the typed value into `registro`; `existente`: the record is a row being edited.
    virtual void escribir(Registro& registro, bool existente) const = 0;
    virtual void limpiar() = 0;
    // Text fields turn read-only while browsing (their text can still be selected and
    // copied); the other kinds are disabled.
    virtual void fijarEditable(bool editable) = 0;

private:
    QString columna_;
};

// The widget of one kind of field, created in the detail panel `padre`.
template <typename W> class CampoDe : public CampoMaestra {
public:
    CampoDe(const QString& columna, QWidget* padre);
    W* editor() const { return editor_; }
    QWidget* widget() const override;
    void fijarEditable(bool editable) override;

private:
    W* editor_;
};

// A one-line text; empty is null.
class CampoTexto : public CampoDe<QLineEdit> {
public:
    using CampoDe::CampoDe;
    void mostrar(const QVariant& valor) override;
    void escribir(Registro& registro, bool existente) const override;
    void limpiar() override;

protected:
    // The value stored for the trimmed text typed.
    virtual QVariant valorDe(const QString& texto) const;
};

// A number as the operator types it ("2,000"); text that is not a number goes to the table's
// rules as typed, which refuse it with their own message.
class CampoNumero : public CampoTexto {
public:
    using CampoTexto::CampoTexto;

protected:
    QVariant valorDe(const QString& texto) const override;
};

// A date dd/mm/yyyy; a date that does not parse is null.
class CampoFecha : public CampoTexto {
public:
    using CampoTexto::CampoTexto;

protected:
    QVariant valorDe(const QString& texto) const override;
};

// A password typed into a masked field. The stored one (a hash) is never shown, and an empty
// field keeps it when the row is edited.
class CampoClave : public CampoTexto {
public:
    CampoClave(const QString& columna, QWidget* padre);
    void mostrar(const QVariant& valor) override;
    void escribir(Registro& registro, bool existente) const override;
};

// A fixed list of choices stored by their text; no choice is null.
class CampoLista : public CampoDe<QComboBox> {
public:
    using CampoDe::CampoDe;
    void mostrar(const QVariant& valor) override;
    void escribir(Registro& registro, bool existente) const override;
    void limpiar() override;
};

// A yes/no flag stored as "S" or "N".
class CampoCasilla : public CampoDe<QCheckBox> {
public:
    using CampoDe::CampoDe;
    void mostrar(const QVariant& valor) override;
    void escribir(Registro& registro, bool existente) const override;
    void limpiar() override;
};

// Remarks of several lines; empty is null. Tab leaves them for the next field.
class CampoMemo : public CampoDe<QPlainTextEdit> {
public:
    CampoMemo(const QString& columna, QWidget* padre);
    void mostrar(const QVariant& valor) override;
    void escribir(Registro& registro, bool existente) const override;
    void limpiar() override;
};

} // namespace est::ui
