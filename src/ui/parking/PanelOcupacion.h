#pragma once

#include <QWidget>

class QTableWidget;
class QTimer;

namespace est {
class TGlobalPar;
}

namespace est::ui {

// Occupied and free spaces of each vehicle type that has a capacity, read from the stays
// inside. It reads again after every entry and exit of this terminal (refrescar()) and every
// few seconds for those of other terminals; with no type given a capacity it asks to be hidden
// (`visibleCambiado`), so a lot that does not count spaces sees nothing of it.
class PanelOcupacion : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIntervaloMs = 3000;

    explicit PanelOcupacion(TGlobalPar& global, QWidget* padre = nullptr);

    void refrescar();
    QTableWidget* tabla() const { return tabla_; }
    QTimer* temporizador() const { return temporizador_; }

Q_SIGNALS:
    // True while some type has a capacity.
    void visibleCambiado(bool visible);

private:
    TGlobalPar& global_;
    QTableWidget* tabla_;
    QTimer* temporizador_;
    bool conCupos_ = false;
};

} // namespace est::ui
