#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace est {
class TGlobalPar;
}

namespace est::ui {

// "Parámetros de Usuario": the folder of temporary files of the signed-in cashier.
class TConfiguracionUsuP : public QDialog {
    Q_OBJECT
public:
    explicit TConfiguracionUsuP(TGlobalPar& global, QWidget* padre = nullptr);

    QTabWidget* Paginas;
    QLineEdit* EdRutaUsu;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

    void BtnAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TGlobalPar& global_;
};

} // namespace est::ui
