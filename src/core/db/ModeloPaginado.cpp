#include "core/db/ModeloPaginado.h"

#include "core/comun/Lib.h"

#include <QDateTime>

namespace est {

ModeloPaginado::ModeloPaginado(db::Conexion& conexion, QObject* padre)
    : QAbstractTableModel(padre), conexion_(conexion) {}

void ModeloPaginado::fijarColumnas(QList<ColumnaGrid> columnas) {
    beginResetModel();
    columnas_ = std::move(columnas);
    endResetModel();
}

db::Filas ModeloPaginado::pagina(int desde, int cuantas) const {
    db::Parametros p{cuantas, desde};
    p << parametros_;
    return conexion_.consultar(sql_, p);
}

bool ModeloPaginado::consultar(const QString& cuerpo, const QString& condicion,
                               const db::Parametros& parametros, const QString& orden) {
    QString sql = QStringLiteral("SELECT FIRST ? SKIP ? ") + cuerpo;
    if (!condicion.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condicion;
    }
    if (!orden.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + orden;
    }
    beginResetModel();
    sql_ = sql;
    parametros_ = parametros;
    filas_ = pagina(0, kPagina);
    hayMas_ = static_cast<int>(filas_.size()) == kPagina;
    endResetModel();
    return !filas_.empty();
}

void ModeloPaginado::refrescar() {
    if (sql_.isEmpty()) {
        return;
    }
    const int cuantas = std::max(kPagina, static_cast<int>(filas_.size()));
    beginResetModel();
    filas_ = pagina(0, cuantas);
    hayMas_ = static_cast<int>(filas_.size()) == cuantas;
    endResetModel();
}

int ModeloPaginado::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloPaginado::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QString ModeloPaginado::textoDe(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime) {
        return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (valor.typeId() == QMetaType::QDate) {
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return valor.toString();
}

QVariant ModeloPaginado::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) {
        return {};
    }
    const auto& columna = columnas_[indice.column()];
    if (rol == Qt::TextAlignmentRole && columna.moneda) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    if (rol != Qt::DisplayRole) {
        return {};
    }
    const auto& f = filas_[static_cast<std::size_t>(indice.row())];
    const int i = f.indice(columna.campo);
    if (i < 0) {
        return {};
    }
    const QVariant v = f.valor(i);
    bool esNumero = false;
    const double monto = v.toDouble(&esNumero);
    if (columna.moneda && !v.isNull() && esNumero) {
        return lib::FormatearNumero(monto, QStringLiteral("###,###,##0.00"));
    }
    return textoDe(v);
}

QVariant ModeloPaginado::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion < columnCount()) {
        return columnas_[seccion].titulo;
    }
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

bool ModeloPaginado::canFetchMore(const QModelIndex& padre) const {
    return !padre.isValid() && hayMas_;
}

void ModeloPaginado::fetchMore(const QModelIndex& padre) {
    if (!canFetchMore(padre)) {
        return;
    }
    auto nuevas = pagina(static_cast<int>(filas_.size()), kPagina);
    hayMas_ = static_cast<int>(nuevas.size()) == kPagina;
    if (nuevas.empty()) {
        return;
    }
    const int primera = static_cast<int>(filas_.size());
    beginInsertRows({}, primera, primera + static_cast<int>(nuevas.size()) - 1);
    for (auto& f : nuevas) {
        filas_.push_back(std::move(f));
    }
    endInsertRows();
}

const db::Fila* ModeloPaginado::fila(int i) const {
    return i >= 0 && i < rowCount() ? &filas_[static_cast<std::size_t>(i)] : nullptr;
}

template <typename P> int ModeloPaginado::buscarDonde(P&& cumple) {
    for (int i = 0;; ++i) {
        if (i >= rowCount()) {
            if (!canFetchMore({})) {
                return -1;
            }
            fetchMore({});
            if (i >= rowCount()) {
                return -1;
            }
        }
        if (cumple(filas_[static_cast<std::size_t>(i)])) {
            return i;
        }
    }
}

int ModeloPaginado::buscar(const QString& campo, const QVariant& valor) const {
    const QString buscado = valor.toString();
    for (int i = 0; i < rowCount(); ++i) {
        if (filas_[static_cast<std::size_t>(i)].texto(campo) == buscado) {
            return i;
        }
    }
    return -1;
}

int ModeloPaginado::buscarPrefijo(const QString& campo, const QString& prefijo) {
    return buscarDonde(
        [&](const db::Fila& f) { return f.texto(campo).startsWith(prefijo, Qt::CaseInsensitive); });
}

} // namespace est
