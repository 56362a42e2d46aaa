#include "app/MenuOcupacion.h"

#include "ui/core/TPrincipalP.h"
#include "ui/parking/PanelOcupacion.h"

#include <QDockWidget>
#include <QPointer>

namespace est {

std::function<void()> conectarOcupacion(ui::TPrincipalP& principal, TGlobalPar& global) {
    auto* dock = new QDockWidget(QStringLiteral("Cupos"), &principal);
    dock->setObjectName(QStringLiteral("DockOcupacion"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* panel = new ui::PanelOcupacion(global, dock);
    dock->setWidget(panel);
    principal.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->setVisible(false);
    QObject::connect(panel, &ui::PanelOcupacion::visibleCambiado, dock, &QDockWidget::setVisible);
    principal.alMostrar([panel] { panel->refrescar(); });
    return [panel = QPointer<ui::PanelOcupacion>(panel)] {
        if (panel) {
            panel->refrescar();
        }
    };
}

} // namespace est
