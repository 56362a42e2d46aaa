#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace est::ui {

// The small progress window shared by long operations.
class TProgreso : public QDialog {
    Q_OBJECT
public:
    explicit TProgreso(QWidget* padre = nullptr);

    QLabel* lblMensaje;
    QLabel* lblItem;
    QProgressBar* barprogreso;
    QPushButton* btnCancelar;

    void fijarMaximo(int maximo);
    // Repaints whenever the new position is a multiple of one hundredth of the maximum.
    void fijarPosicion(int posicion);
    void avanzar(int pasos = 1) { fijarPosicion(posicionActual() + pasos); }
    int posicionActual() const;
};

} // namespace est::ui
