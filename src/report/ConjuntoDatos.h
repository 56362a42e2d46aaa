#pragma once

#include "core/db/Fila.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace est::report {

// A named table of values that a template reads by field name ([Datos."placa"]). Field names
// are matched without regard to case: the database names columns in upper case, templates
// usually write them in lower case.
class ConjuntoDatos {
public:
    ConjuntoDatos() = default;
    explicit ConjuntoDatos(QStringList campos) : campos_(std::move(campos)) {}
    static ConjuntoDatos desdeFilas(const db::Filas& filas, QStringList campos = {});

    void agregar(std::vector<QVariant> fila) { filas_.push_back(std::move(fila)); }

    int filas() const { return static_cast<int>(filas_.size()); }
    const QStringList& campos() const { return campos_; }
    int indiceCampo(const QString& campo) const; // -1 when absent
    QVariant valor(int fila, int campo) const;
    QVariant valor(int fila, const QString& campo) const { return valor(fila, indiceCampo(campo)); }
    // Replaces one value; nothing when the row or the field does not exist.
    void fijar(int fila, const QString& campo, const QVariant& valor);

private:
    QStringList campos_;
    std::vector<std::vector<QVariant>> filas_;
};

} // namespace est::report
