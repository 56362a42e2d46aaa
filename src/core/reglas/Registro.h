#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace est {

// One field of an edited record. Calculated and look-up fields are shown but never written.
struct CampoRegistro {
    QString nombre;
    QVariant valor; // invalid = NULL
    bool calculado = false;
};

// The record a catalogue window (or a command) is inserting or editing: the table and its
// fields in order, the first being the integer key that the database assigns.
struct Registro {
    QString tabla;
    QList<CampoRegistro> campos;

    const CampoRegistro* campo(const QString& nombre) const;
    CampoRegistro* campo(const QString& nombre);
    QVariant valor(const QString& nombre) const;
    void fijar(const QString& nombre, const QVariant& valor);
};

} // namespace est
