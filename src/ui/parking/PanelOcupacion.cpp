#include "ui/parking/PanelOcupacion.h"

#include "core/db/ErrorBD.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/Ocupacion.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace est::ui {

PanelOcupacion::PanelOcupacion(TGlobalPar& global, QWidget* padre)
    : QWidget(padre), global_(global), tabla_(new QTableWidget(0, 3, this)),
      temporizador_(new QTimer(this)) {
    setObjectName(QStringLiteral("PanelOcupacion"));
    tabla_->setObjectName(QStringLiteral("TablaOcupacion"));
    tabla_->setHorizontalHeaderLabels(
        {QStringLiteral("Tipo"), QStringLiteral("Ocupados"), QStringLiteral("Libres")});
    tabla_->verticalHeader()->setVisible(false);
    tabla_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setFocusPolicy(Qt::NoFocus);
    tabla_->setSelectionMode(QAbstractItemView::NoSelection);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(tabla_);
    temporizador_->setInterval(kIntervaloMs);
    connect(temporizador_, &QTimer::timeout, this, &PanelOcupacion::refrescar);
    temporizador_->start();
}

void PanelOcupacion::refrescar() {
    std::vector<OcupacionTipo> tipos;
    try {
        tipos = leerOcupacion(global_.conexion());
    } catch (const db::ErrorBD&) {
        // A lost connection is told by the next operation of the operator, not every few
        // seconds by this panel: the last figures stay.
        return;
    }
    std::erase_if(tipos, [](const OcupacionTipo& o) { return !o.conCupos(); });
    tabla_->setRowCount(static_cast<int>(tipos.size()));
    int fila = 0;
    for (const auto& o : tipos) {
        const QString libres = o.lleno() ? QStringLiteral("LLENO") : QString::number(o.libres());
        const QString textos[] = {o.descripcion.isEmpty() ? o.codigo : o.descripcion,
                                  QStringLiteral("%1 de %2").arg(o.ocupados).arg(o.cupos), libres};
        for (int columna = 0; columna < 3; ++columna) {
            auto* celda = tabla_->item(fila, columna);
            if (!celda) {
                celda = new QTableWidgetItem;
                tabla_->setItem(fila, columna, celda);
            }
            celda->setText(textos[columna]);
            celda->setForeground(o.lleno() ? QBrush(Qt::red) : QBrush());
        }
        ++fila;
    }
    const bool conCupos = !tipos.empty();
    if (conCupos != conCupos_) {
        conCupos_ = conCupos;
        Q_EMIT visibleCambiado(conCupos);
    }
}

} // namespace est::ui
