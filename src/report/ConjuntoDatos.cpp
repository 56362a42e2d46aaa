#include "report/ConjuntoDatos.h"

namespace est::report {

ConjuntoDatos ConjuntoDatos::desdeFilas(const db::Filas& filas, QStringList campos) {
    if (campos.isEmpty() && !filas.empty()) {
        campos = filas.front().nombres();
    }
    ConjuntoDatos c(std::move(campos));
    for (const db::Fila& f : filas) {
        std::vector<QVariant> fila;
        fila.reserve(static_cast<std::size_t>(f.columnas()));
        for (int i = 0; i < f.columnas(); ++i) {
            fila.push_back(f.valor(i));
        }
        c.agregar(std::move(fila));
    }
    return c;
}

int ConjuntoDatos::indiceCampo(const QString& campo) const {
    for (qsizetype i = 0; i < campos_.size(); ++i) {
        if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ConjuntoDatos::fijar(int fila, const QString& campo, const QVariant& v) {
    const int c = indiceCampo(campo);
    if (fila < 0 || fila >= filas() || c < 0) {
        return;
    }
    auto& f = filas_[static_cast<std::size_t>(fila)];
    if (c < static_cast<int>(f.size())) {
        f[static_cast<std::size_t>(c)] = v;
    }
}

QVariant ConjuntoDatos::valor(int fila, int campo) const {
    if (fila < 0 || fila >= filas() || campo < 0) {
        return {};
    }
    const auto& f = filas_[static_cast<std::size_t>(fila)];
    return campo < static_cast<int>(f.size()) ? f[static_cast<std::size_t>(campo)] : QVariant();
}

} // namespace est::report
