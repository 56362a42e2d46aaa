#pragma once

#include <QDialog>
#include <QList>

class QDate;
class QGroupBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace est::ui {

// What the range windows of pending invoices and portal customers share: a fixed-size dialog
// with one group of fields, Return or Enter moving through the fields to the main button,
// Escape closing it.
class FormularioRango : public QDialog {
public:
    FormularioRango(const QString& titulo, const QString& grupo, QWidget* padre);

protected:
    QLineEdit* fecha(const QString& nombre, const QString& etiqueta, const QDate& valor);
    QLineEdit* texto(const QString& nombre, const QString& etiqueta, const QString& valor,
                     bool mayusculas = true);
    // The buttons, in the order of the fields (the first one ends the Return chain).
    QPushButton* boton(const QString& nombre, const QString& texto);
    // The order Return follows; the last field goes to `destino`.
    void orden(QList<QWidget*> campos, QWidget* destino);

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    QGroupBox* grupo_;
    QGridLayout* rejilla_;
    QList<QWidget*> botones_;

private:
    QList<QWidget*> orden_;
    QWidget* destino_ = nullptr;
    int fila_ = 0;
};

// A masked date field read as dd/mm/yyyy; an invalid date when blank or wrong.
QDate fechaDe(const QLineEdit* campo);

} // namespace est::ui
