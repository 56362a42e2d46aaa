#include "core/db/Fila.h"

#include <stdexcept>

namespace est::db {

const QStringList& Fila::nombres() const {
    static const QStringList vacia;
    return columnas_ ? *columnas_ : vacia;
}

int Fila::indice(const QString& columna) const {
    return columnas_ ? static_cast<int>(columnas_->indexOf(columna.toUpper())) : -1;
}

const QVariant& Fila::valor(const QString& columna) const {
    const int i = indice(columna);
    if (i < 0) {
        throw std::out_of_range("columna inexistente: " + columna.toStdString());
    }
    return valor(i);
}

namespace {
QString comoTexto(const QVariant& v) {
    if (!v.isValid()) {
        return {};
    }
    if (v.typeId() == QMetaType::Double) {
        return QString::number(v.toDouble(), 'g', 15);
    }
    return v.toString();
}
} // namespace

QString Fila::texto(const QString& columna) const {
    return comoTexto(valor(columna));
}
QString Fila::texto(int i) const {
    return comoTexto(valor(i));
}
double Fila::numero(const QString& columna) const {
    return valor(columna).toDouble();
}
qlonglong Fila::entero(const QString& columna) const {
    return valor(columna).toLongLong();
}
QDateTime Fila::fecha(const QString& columna) const {
    return valor(columna).toDateTime();
}

} // namespace est::db
